require_relative "../model"
require_relative "dimension_store"

module Sketchup
  # What the add-on adds to a model: its dimension store, the dimensions that concern a
  # collection, the erase observation and the re-linking of a dimension to a rebuilt face.
  class Model
    # How the add-on turns a user's angle into the one the solver holds:
    # rule.call(method name, receiver, other entity, value, flags) -> radians.
    # By default the value is taken as degrees.
    attr_writer :angle_rule

    # Test switch: when set, uniq_VRX finds every loop of this model unusable.
    attr_accessor :refuse_loops

    def dimension_store
      @dimension_store ||= Addon::DimensionStore.new(self)
    end

    def angle_rule
      @angle_rule ||= ->(_name, _receiver, _other, value, _flags) { value.to_f * Math::PI / 180.0 }
    end

    # Identifiers of the stored dimensions whose entities are all valid and in entities.
    def getConstraintsArrayForEntities(entities)
      calls.record("getConstraintsArrayForEntities", self, [entities])
      dimension_store.ids.select do |id|
        dimension_store[id].entities.all? { |e| !e.deleted? && e.parent_entities.equal?(entities) }
      end
    end

    def removeEntityFromObserveErasing(entity)
      calls.record("removeEntityFromObserveErasing", self, [entity])
      dimension_store.unwatch(entity)
      true
    end

    def addEntityToObserveErasing(entity)
      calls.record("addEntityToObserveErasing", self, [entity])
      dimension_store.watch(entity)
      true
    end

    # link is a dimension identifier (the face's "Varimet" value): its first erased face
    # becomes face. Answers whether a face was replaced.
    def replaceEntityInConstraints(face, link)
      calls.record("replaceEntityInConstraints", self, [face, link])
      dimension = dimension_store[link]
      return false if dimension.nil?
      if dimension.entity1.is_a?(Face) && dimension.entity1.deleted?
        dimension.entity1 = face
      elsif dimension.entity2.is_a?(Face) && dimension.entity2.deleted?
        dimension.entity2 = face
      else
        return false
      end
      true
    end
  end
end
