require_relative "sketchup"

# Small models for tests and the main command. Each returns a new model; its dimensions are in
# model.dimension_store and request(model) makes the request array of a solve.
module HostModels
  module_function

  def point(x, y, z)
    Geom::Point3d.new(x, y, z)
  end

  def request(model, coincidence_mode = 54)
    [coincidence_mode, model.dimension_store]
  end

  # Vertex positions by entityID, to compare before and after a solve.
  def snapshot(model)
    model.active_entities.vertices.to_h { |v| [v.entityID, v.position] }
  end

  # [entityID, old position, new position] of every vertex of the snapshot that moved (further
  # than the length tolerance) or was erased (new position nil).
  def moves(before, model)
    after = snapshot(model)
    before.filter_map do |id, old|
      now = after[id]
      [id, old, now] unless now == old
    end
  end

  # An axis-aligned box: 12 edges, then 6 faces with outward normals (bottom, top, front, back,
  # left, right).
  def box(size: [1.0, 1.0, 1.0], origin: [0.0, 0.0, 0.0], title: "box")
    model = Sketchup::Model.new(title)
    w, d, h = size
    ox, oy, oz = origin
    c = ->(i, j, k) { point(ox + i * w, oy + j * d, oz + k * h) }
    entities = model.active_entities
    square = [[0, 0], [1, 0], [1, 1], [0, 1]]
    square.zip(square.rotate).each do |(i, j), (k, l)|
      entities.add_line(c[i, j, 0], c[k, l, 0])
      entities.add_line(c[i, j, 1], c[k, l, 1])
      entities.add_line(c[i, j, 0], c[i, j, 1])
    end
    [[c[0, 0, 0], c[0, 1, 0], c[1, 1, 0], c[1, 0, 0]],
     [c[0, 0, 1], c[1, 0, 1], c[1, 1, 1], c[0, 1, 1]],
     [c[0, 0, 0], c[1, 0, 0], c[1, 0, 1], c[0, 0, 1]],
     [c[0, 1, 0], c[0, 1, 1], c[1, 1, 1], c[1, 1, 0]],
     [c[0, 0, 0], c[0, 0, 1], c[0, 1, 1], c[0, 1, 0]],
     [c[1, 0, 0], c[1, 1, 0], c[1, 1, 1], c[1, 0, 1]]].each { |corners| entities.add_face(corners) }
    model.calls.clear
    model
  end

  # The triangle (0,0,0), (4,0,0), (0,3,0) with material "Red" and back material "Blue", a
  # fixation of the face linked from its "Varimet" attribute, the test identifier "T1", and a
  # length dimension of its edge along x (value 4.0).
  def triangle_with_materials(title: "triangle")
    model = Sketchup::Model.new(title)
    entities = model.active_entities
    face = entities.add_face(point(0, 0, 0), point(4, 0, 0), point(0, 3, 0))
    face.material = "Red"
    face.back_material = "Blue"
    store = model.dimension_store
    link = store.add(type: 20, entity1: face)
    face.set_attribute("VRXGUIAttributes", "Varimet", link)
    face.set_attribute("VRXTestAttributes", "entityID", "T1")
    store.add(type: 21, entity1: entities.edge_between(point(0, 0, 0), point(4, 0, 0)), value: 4.0)
    model.calls.clear
    model
  end

  # The square 0..10 in z = 0 with the square hole 3..7, and (with fill) the face filling the
  # hole, material "Glass". The outer face comes first in the collection.
  def rectangle_with_hole(fill: true, title: "rectangle")
    model = Sketchup::Model.new(title)
    entities = model.active_entities
    outer = entities.add_face(point(0, 0, 0), point(10, 0, 0), point(10, 10, 0), point(0, 10, 0))
    filling = entities.add_face(point(3, 3, 0), point(7, 3, 0), point(7, 7, 0), point(3, 7, 0))
    filling.material = "Glass"
    fill ? filling.back_material = "Glass" : entities.erase_entities(filling)
    outer.material = "Wood"
    model.calls.clear
    model
  end

  # An arc about the origin in z = 0 from angle 0 to sweep, of segments edges, radius radius,
  # with a face (normal +z): :chord closes it with the chord (two edges or more), :sector with
  # two edges to a corner at the centre; nil draws the arc alone.
  def open_arc(segments: 4, radius: 2.0, sweep: 2.0 * Math::PI / 3.0, face: :chord, title: "arc")
    model = Sketchup::Model.new(title)
    entities = model.active_entities
    arc = entities.add_arc(point(0, 0, 0), Geom::Vector3d.new(1, 0, 0), Geom::Vector3d.new(0, 0, 1),
                           radius, 0.0, sweep, segments)
    case face
    when :chord
      raise ArgumentError, "an arc of one edge has no chord face" if segments < 2
      entities.add_face(arc.vertices)
    when :sector then entities.add_face(arc.vertices + [point(0, 0, 0)])
    end
    model.calls.clear
    model
  end

  # A circle about center in z = center's z, normal +z, of segments edges; with_face adds its disc.
  def circle(segments: 24, radius: 1.0, center: [0.0, 0.0, 0.0], with_face: true, title: "circle")
    model = Sketchup::Model.new(title)
    entities = model.active_entities
    circle = entities.add_circle(point(*center), Geom::Vector3d.new(0, 0, 1), radius, segments,
                                 Geom::Vector3d.new(1, 0, 0))
    entities.add_face(circle.vertices) if with_face
    model.calls.clear
    model
  end

  # A cylinder about the z axis from z = 0 to height: its two end circles (partners of each
  # other), the side edges and faces (on the cylinder), and with caps the two end discs
  # (normals -z and +z, not on the cylinder).
  def cylinder(segments: 12, radius: 1.0, height: 2.0, caps: true, title: "cylinder")
    model = Sketchup::Model.new(title)
    entities = model.active_entities
    up = Geom::Vector3d.new(0, 0, 1)
    x = Geom::Vector3d.new(1, 0, 0)
    bottom = entities.add_circle(point(0, 0, 0), up, radius, segments, x)
    top = entities.add_circle(point(0, 0, height), up, radius, segments, x)
    bottom.cylinder_partner = top
    top.cylinder_partner = bottom
    b = bottom.vertices
    t = top.vertices
    segments.times { |i| entities.add_line(b[i], t[i]).on_cylinder = true }
    if caps
      entities.add_face(b.reverse)
      entities.add_face(t)
    end
    segments.times do |i|
      j = (i + 1) % segments
      entities.add_face(b[i], b[j], t[j], t[i]).on_cylinder = true
    end
    model.calls.clear
    model
  end

  # One of each modelled kind with dimensions that move it: the fixed triangle face
  # (0,0,0), (4,0,0), (0,3,0) with its fixed corner at the origin and its edge along x given
  # length 2; an open arc of two edges about (10,0,0), radius 2, a quarter turn, its ends fixed
  # and radius 3 asked; a circle of six edges about (0,10,0), radius 1, radius 2 asked.
  def shapes(title: "shapes")
    model = Sketchup::Model.new(title)
    entities = model.active_entities
    store = model.dimension_store
    face = entities.add_face(point(0, 0, 0), point(4, 0, 0), point(0, 3, 0))
    store.add(type: 20, entity1: face)
    store.add(type: 20, entity1: entities.vertex_at(point(0, 0, 0)))
    store.add(type: 21, entity1: entities.edge_between(point(0, 0, 0), point(4, 0, 0)), value: 2.0)
    up = Geom::Vector3d.new(0, 0, 1)
    x = Geom::Vector3d.new(1, 0, 0)
    arc = entities.add_arc(point(10, 0, 0), x, up, 2.0, 0.0, Math::PI / 2, 2)
    store.add(type: 20, entity1: arc.first_edge.start)
    store.add(type: 20, entity1: arc.last_edge.end)
    store.add(type: 22, entity1: arc, value: 3.0)
    circle = entities.add_circle(point(0, 10, 0), up, 1.0, 6, x)
    store.add(type: 22, entity1: circle, value: 2.0)
    model.calls.clear
    model
  end
end
