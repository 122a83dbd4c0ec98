# A length of the modeller: a number whose comparisons allow the modeller's tolerance, so that
# values closer than TOLERANCE count as equal.
class Length < Numeric
  TOLERANCE = 1.0e-3

  def initialize(value)
    super()
    @value = Float(value)
  end

  def to_f
    @value
  end

  def to_l
    self
  end

  def ==(other)
    return false unless other.is_a?(Numeric)
    (@value - other.to_f).abs < TOLERANCE
  end

  def <=>(other)
    return nil unless other.is_a?(Numeric)
    return 0 if self == other
    @value <=> other.to_f
  end

  def >(other)
    (self <=> other) == 1
  end

  def <(other)
    (self <=> other) == -1
  end

  def >=(other)
    !(self < other)
  end

  def <=(other)
    !(self > other)
  end

  def coerce(other)
    [Length.new(other), self]
  end

  def +(other)
    Length.new(@value + other.to_f)
  end

  def -(other)
    Length.new(@value - other.to_f)
  end

  def *(other)
    Length.new(@value * other.to_f)
  end

  def /(other)
    Length.new(@value / other.to_f)
  end

  def -@
    Length.new(-@value)
  end

  def abs
    Length.new(@value.abs)
  end

  def to_s
    @value.to_s
  end

  def inspect
    "#{@value}.to_l"
  end
end

class Numeric
  def to_l
    Length.new(self)
  end
end
