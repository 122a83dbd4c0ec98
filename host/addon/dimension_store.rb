require_relative "dimension"

module Addon
  # The add-on's store of dimensions by identifier. Adding a dimension watches its entities:
  # erasing a watched face or edge drops the dimensions that refer to it.
  class DimensionStore
    def initialize(model)
      @model = model
      @dimensions = {}
      @next_id = 0
      @watched = {}.compare_by_identity
      model.on_erase { |entity| entity_erased(entity) }
    end

    def add(dimension = nil, **fields)
      dimension ||= Dimension.new(**fields)
      id = (@next_id += 1)
      @dimensions[id] = dimension
      dimension.entities.each { |e| watch(e) }
      id
    end

    def getConstraint(id)
      @model.calls.record("getConstraint", self, [id])
      @dimensions[id]
    end

    def [](id)
      @dimensions[id]
    end

    def ids
      @dimensions.keys
    end

    def dimensions
      @dimensions.values
    end

    def length
      @dimensions.length
    end

    def watch(entity)
      @watched[entity] = true
    end

    def unwatch(entity)
      @watched.delete(entity)
    end

    def watched?(entity)
      @watched.key?(entity)
    end

    private

    def entity_erased(entity)
      return unless @watched.delete(entity)
      @dimensions.select { |_, d| d.refers_to?(entity) }.each_key do |id|
        @model.calls.record("dimension_dropped", self, [id, entity])
        @dimensions.delete(id)
      end
    end
  end
end
