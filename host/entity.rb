module Sketchup
  # Raised when an erased entity is used for anything but valid?, deleted?, entityID or typename.
  class ErasedEntityError < RuntimeError; end

  # What every model object shares: an identifier, validity, attribute dictionaries, and the
  # test switch that makes one of its predicates answer a chosen value.
  class Entity
    attr_reader :entityID

    def initialize(entities)
      @entities = entities
      @entityID = entities.model.next_entity_id
      @valid = true
      @dictionaries = {}
      @forced_answers = {}
    end

    def model
      @entities.model
    end

    # The collection that holds the entity (vertices and curves: the one holding their edges).
    def parent_entities
      @entities
    end

    def valid?
      answer("valid?") { @valid }
    end

    def deleted?
      !@valid
    end

    def typename
      self.class.name.split("::").last
    end

    def get_attribute(dictionary, key, default = nil)
      check_valid!
      values = @dictionaries[dictionary]
      return default if values.nil? || !values.key?(key)
      values[key]
    end

    def set_attribute(dictionary, key, value)
      check_valid!
      (@dictionaries[dictionary] ||= {})[key] = value
    end

    # With a key, removes that entry; without one, the whole dictionary.
    def delete_attribute(dictionary, key = nil)
      check_valid!
      return !@dictionaries.delete(dictionary).nil? if key.nil?
      values = @dictionaries[dictionary]
      return false if values.nil? || !values.key?(key)
      values.delete(key)
      true
    end

    # A copy of one dictionary (nil when absent), for tests.
    def attribute_dictionary(dictionary)
      values = @dictionaries[dictionary]
      values&.dup
    end

    def attribute_dictionary_names
      @dictionaries.keys
    end

    # Test switch: the predicate name (for example "onCylinder?" or "valid?") answers value
    # from now on, whatever the geometry says.
    def force_answer(predicate, value)
      @forced_answers[predicate.to_s] = value
    end

    def clear_forced_answers
      @forced_answers.clear
    end

    def inspect
      "#<#{typename} #{@entityID}#{@valid ? '' : ' erased'}>"
    end

    alias to_s inspect

    # Erases the entity's own state; the collection unhooks it from its neighbours.
    def invalidate!
      @valid = false
    end

    protected

    def answer(predicate)
      return @forced_answers[predicate] if @forced_answers.key?(predicate)
      yield
    end

    def check_valid!
      raise ErasedEntityError, "#{typename} #{@entityID} is erased" unless @valid
    end
  end
end
