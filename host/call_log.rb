module Sketchup
  # The calls a model has seen, in order: what tests read to check how often and in which order
  # the bridge changed the model or called the add-on.
  class CallLog
    Call = Struct.new(:name, :receiver, :args)

    include Enumerable

    def initialize
      @calls = []
    end

    def record(name, receiver, args)
      @calls << Call.new(name.to_s, receiver, args)
    end

    def each(&block)
      @calls.each(&block)
    end

    def named(name)
      @calls.select { |c| c.name == name.to_s }
    end

    def count_of(name)
      named(name).length
    end

    def names
      @calls.map(&:name)
    end

    def clear
      @calls.clear
    end
  end
end
