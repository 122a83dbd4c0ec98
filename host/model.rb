require_relative "call_log"
require_relative "entities"

module Sketchup
  # A model: its title, its one collection of entities and the log of calls it has seen.
  # The add-on's extensions (dimension store, erase observation) live in addon/model.rb.
  class Model
    attr_reader :title, :calls

    def initialize(title = "untitled")
      @title = title
      @calls = CallLog.new
      @next_entity_id = 0
      @entities = Entities.new(self)
      @erase_observers = []
    end

    def active_entities
      @entities
    end

    alias entities active_entities

    def next_entity_id
      @next_entity_id += 1
    end

    # Called by the collection for every face or edge it erases.
    def entity_erased(entity)
      @erase_observers.each { |observer| observer.call(entity) }
    end

    def on_erase(&observer)
      @erase_observers << observer
    end
  end
end
