# A minimal stand-in for what the dialog bundle calls of the modeller and of the add-on's
# scripts: resource lookup, edges with faces, dimensions, the options object and its owner.

module Sketchup
  class << self
    attr_accessor :resource_folder

    def get_resource_path(name)
      File.join(resource_folder.to_s, name)
    end

    def is_valid_filename?(path)
      File.file?(path)
    end
  end

  class Face; end

  class Edge
    def initialize(*faces)
      @faces = faces
    end

    attr_reader :faces

    def common_face(other)
      (faces & other.faces).first
    end
  end

  class Vertex; end
end

TAVEX_VARIMET_VERSION = "3.2.1"
TAVEX_VARIMET_BUILD = 4711

module VRX
  # The add-on rounds angles to two decimals for display.
  def self.roundAngleRAD2DEG(radians)
    (radians * 180.0 / Math::PI).round(2)
  end

  # A stored dimension: its value is read without the type.
  class VRXConstraint
    def initialize(type, entity1, entity2, value)
      @type = type
      @entity1 = entity1
      @entity2 = entity2
      @value = value
      @calls = []
    end

    attr_reader :calls

    def type
      @type
    end

    def currentValue(*arguments)
      @calls << [:currentValue, *arguments]
      @value
    end
  end

  # A dimension being made: @type may be nil until the entities decide it; its value depends
  # on the type asked for (values: type => value).
  class VRXPreConstraint
    def initialize(entity1, entity2, type, values, derived_type = nil)
      @entity1 = entity1
      @entity2 = entity2
      @type = type
      @values = values
      @derived_type = derived_type
      @calls = []
    end

    attr_reader :calls

    def getConstraintType(entity1, entity2)
      @calls << [:getConstraintType, entity1, entity2]
      @derived_type
    end

    def currentValue(type)
      @calls << [:currentValue, type]
      @values[type]
    end
  end

  # The add-on's options; every call is written to the shared journal.
  class Options
    FLAGS = %i[inferredConstraints inferredConstraintsRectangle inferredConstraintsPushPull fullText
               immediatelySolve fixationForVertexByVarimetTool fixationForFaceByVarimetTool
               autoRecalculateConstraintsValues autoRecalculateModel].freeze
    DEFAULTS = { immediatelySolve: true, fixationForVertexByVarimetTool: true }.freeze

    def initialize(journal, **flags)
      @journal = journal
      @flags = Hash.new(false).merge(flags)
    end

    attr_reader :flags

    FLAGS.each do |flag|
      define_method(flag) { @flags[flag] }
      define_method(:"#{flag}EXT=") do |value|
        @journal << [:"#{flag}EXT=", value]
        @flags[flag] = value
      end
    end

    def setDefaultSettings
      @journal << [:setDefaultSettings]
      @flags = Hash.new(false).merge(DEFAULTS)
    end
  end

  class SkpData
    def initialize(options)
      @options = options
    end

    attr_reader :options
  end

  class OptionsOwner
    def initialize(options, journal)
      @data = SkpData.new(options)
      @journal = journal
    end

    def vrxSkpData
      @data
    end

    def applyLabelsTextStyle
      @journal << [:applyLabelsTextStyle]
    end
  end
end
