require_relative "test_helper"

# Every method the solver bundle calls, by receiver, answers on an object of the layer; the
# classes are found by evaluating their names, as the bundle finds them.
class InterfaceTest < Minitest::Test
  include HostTestHelpers

  ENTITY = %w[valid? get_attribute set_attribute delete_attribute entityID typename kind_of?].freeze
  CALLS = {
    model: %w[active_entities title getConstraintsArrayForEntities removeEntityFromObserveErasing
              addEntityToObserveErasing replaceEntityInConstraints],
    entities: %w[length [] transform_entities erase_entities add_face],
    edge: ENTITY + %w[curve start end line faces onCylinder? common_face getCorrectPlanarAngle
                      getCorrectAngle getCorrectEdgeFaceAngle],
    vertex: ENTITY + %w[position edges faces onCurve?],
    face: ENTITY + %w[vertices normal onCylinder? getCorrectAngle material back_material material=
                      back_material= loops classify_point reverse!],
    loop: %w[vertices outer?],
    curve: ENTITY + %w[count_edges edges first_edge last_edge vertices],
    arc: ENTITY + %w[count_edges edges first_edge last_edge vertices center normal radius start_angle
                     end_angle edgeLengthForRadiusConstraint getArcCurveToCylinder
                     faceForConincidentWithCenterOfArc],
    point: %w[x y z - + == vector_to project_to_plane project_to_line on_line? to_s],
    vector: %w[x y z * % length length= angle_between parallel? + - getPlanarAngleForVector to_s],
    transformation: %w[to_a],
    length: %w[== >],
    array: %w[uniq_VRX],
    store: %w[getConstraint],
    dimension: %w[type entity1 entity2 value varimetEntity],
    drawing: %w[flags]
  }.freeze

  def receivers
    model = HostModels.cylinder(segments: 4)
    entities = model.active_entities
    arc_model = HostModels.open_arc
    plain = arc_model.active_entities.add_curve(pt(5, 0, 0), pt(6, 1, 0), pt(7, 0, 0))
    store = model.dimension_store
    dimension = store[store.add(type: 21, entity1: entities.edges.first, value: 1.0)]
    { model: model, entities: entities, edge: entities.edges.first, vertex: entities.vertices.first,
      face: entities.faces.first, loop: entities.faces.first.loops.first, curve: plain,
      arc: entities.curves.first, point: pt(0, 0, 0), vector: vec(1, 0, 0),
      transformation: Geom::Transformation.new, length: 1.0.to_l, array: [], store: store,
      dimension: dimension, drawing: dimension.varimetEntity }
  end

  def test_every_called_method_is_there
    objects = receivers
    CALLS.each do |kind, names|
      names.each { |name| assert objects[kind].respond_to?(name), "#{kind} answers #{name}" }
    end
  end

  def test_classes_and_class_methods_are_found_by_name
    %w[Sketchup::Edge Sketchup::Face Sketchup::Vertex Sketchup::Curve Sketchup::ArcCurve].each do |name|
      assert_kind_of Class, eval(name)
    end
    point = eval("Geom::Point3d").new(1.0, 2.0, 3.0)
    assert_equal [1.0, 2.0, 3.0], point.to_a
    assert_equal [0.0, 0.0, 1.0], eval("Geom::Vector3d").new(0.0, 0.0, 1.0).to_a
    transformation = eval("Geom::Transformation")
    %w[new translation rotation scaling].each { |name| assert transformation.respond_to?(name), name }
    assert Geom::Point3d.respond_to?(:linear_combination)
    assert 1.5.respond_to?(:to_l)
  end

  def test_methods_answer_when_called_by_name
    edge = HostModels.box.active_entities.edges.first
    edge.public_send("set_attribute", "VRXAttributes", "Seen", true)
    assert_same true, edge.public_send("get_attribute", "VRXAttributes", "Seen", false)
    assert_kind_of Sketchup::Vertex, edge.public_send("end")
    assert_same edge.end, edge.public_send("end")
  end
end
