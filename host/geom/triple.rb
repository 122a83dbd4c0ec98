module Geom
  # Three Float coordinates, given as numbers or as anything with a three-element to_a.
  module Triple
    attr_reader :x, :y, :z

    def initialize(x = 0.0, y = 0.0, z = 0.0)
      x, y, z = x.to_a if x.respond_to?(:to_a) && !x.is_a?(Numeric)
      @x = Float(x)
      @y = Float(y)
      @z = Float(z)
    end

    def to_a
      [@x, @y, @z]
    end

    def to_s
      "(#{@x}, #{@y}, #{@z})"
    end
  end
end
