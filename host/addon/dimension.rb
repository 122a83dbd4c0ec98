module Addon
  # The drawing of a dimension in the model; flags[0] is true for an angle measured inside.
  class DimensionDrawing
    attr_accessor :flags

    def initialize(flags = [false])
      @flags = flags
    end
  end

  # One stored dimension: its type code, the one or two entities it joins and its value.
  class Dimension
    attr_accessor :type, :entity1, :entity2, :value
    attr_reader :varimetEntity

    def initialize(type:, entity1:, entity2: nil, value: 0.0, flags: [false])
      @type = type
      @entity1 = entity1
      @entity2 = entity2
      @value = value
      @varimetEntity = DimensionDrawing.new(flags)
    end

    def entities
      [@entity1, @entity2].compact
    end

    def refers_to?(entity)
      entities.any? { |e| e.equal?(entity) }
    end
  end
end
