# The modeller's Ruby interface as far as the solver bundle uses it, with the add-on's
# extensions, in plain Ruby: load this before the bundle.
require_relative "length"
require_relative "geom/point3d"
require_relative "geom/vector3d"
require_relative "geom/transformation"
require_relative "model"
require_relative "addon/model"
require_relative "addon/entity_predicates"
require_relative "addon/values"
