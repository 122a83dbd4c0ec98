require_relative "bridge_helper"

# What a request asks of the solver, read back from the solver's journal (QNT3D_SCR=true, one
# replay program per context in TEMP): the objects created and the coincidences per mode.
class SolverRequestsTest < Minitest::Test
  include BridgeHelpers

  KINDS = { "QNT3DCreatePoint" => :point, "QNT3DCreateLine" => :line, "QNT3DCreatePlane" => :plane }.freeze

  Journal = Struct.new(:kinds, :coincidences, :calls)

  # Runs one request and parses the journal of its context.
  def journal_of(model, mode)
    result, text = journal_text(model, mode)
    [result, parse(text)]
  end

  def journal_text(model, mode)
    folder = ENV.fetch("TEMP")
    before = Dir.glob(File.join(folder, "qnt3d_scr*.cpp"))
    result = solve(model, mode)
    files = Dir.glob(File.join(folder, "qnt3d_scr*.cpp")) - before
    assert_equal 1, files.length, "one journal per request"
    [result, File.read(files.first)]
  end

  def parse(text)
    kinds = {}
    coincidences = []
    calls = []
    text.each_line do |line|
      next unless (m = line.match(/(?:_\[(\d+)\]=)?(QNT3D\w+) \(ctx(.*)\);/))
      calls << m[2]
      handle = m[1] && m[1].to_i + 1
      kinds[handle] = KINDS[m[2]] if KINDS.key?(m[2])
      if m[2] == "QNT3DCreateCoincidence"
        coincidences << m[3].scan(/_\[(\d+)\]/).flatten.map { |i| i.to_i + 1 }
      end
    end
    Journal.new(kinds, coincidences, calls)
  end

  def pair_counts(journal)
    journal.coincidences.map { |a, b| [journal.kinds[a], journal.kinds[b]] }.tally
  end

  Case = Struct.new(:mode, :point_line, :point_plane, :line_plane)
  CASES = [Case.new(51, 24, 0, 24), Case.new(52, 24, 24, 0), Case.new(53, 0, 24, 24), Case.new(54, 24, 24, 24)].freeze

  def test_a_box_makes_8_points_12_lines_6_planes_and_the_coincidences_of_its_mode
    CASES.each do |c|
      _, journal = journal_of(HostModels.box, c.mode)
      assert_equal({ point: 8, line: 12, plane: 6 }, journal.kinds.values.tally, "mode #{c.mode}")
      expected = { %i[point line] => c.point_line, %i[point plane] => c.point_plane, %i[line plane] => c.line_plane }
      assert_equal expected.reject { |_, n| n.zero? }, pair_counts(journal), "mode #{c.mode}"
    end
  end

  # A mode that would tie nothing is refused before any solver object is made.
  def test_a_mode_outside_51_to_54_makes_no_object
    [50, 55, 0].each do |mode|
      result, journal = journal_of(HostModels.box, mode)
      assert_equal 4, result[0], "mode #{mode}"
      assert_equal ["QNT3DRemoveContext"], journal.calls, "mode #{mode}"
    end
  end

  def test_the_handles_stored_on_the_box_are_those_of_the_objects_made_from_it
    model = HostModels.box
    _, journal = journal_of(model, 54)
    entities = model.active_entities
    { point: entities.vertices, line: entities.edges, plane: entities.faces }.each do |kind, hosts|
      hosts.each { |e| assert_equal kind, journal.kinds[qnt_id(e)], e.inspect }
    end
  end

  def test_no_dimension_skips_the_solve_and_a_length_dimension_reaches_it
    _, journal = journal_of(HostModels.box, 54)
    refute_includes journal.calls, "QNT3DApplyChanges"
    model = box_with_length
    _, journal = journal_of(model, 54)
    assert_equal 1, journal.calls.count("QNT3DApplyChanges")
    assert_equal "QNT3DRemoveContext", journal.calls.last
  end

  # A face on a cylinder keeps its dictionary from request to request; a "QNT_id" left there
  # names an unrelated object of the new context and must not be tied to.
  def test_a_stale_handle_on_a_face_on_a_cylinder_is_never_tied_to
    model = HostModels.box
    top = model.active_entities.faces[1]
    top.force_answer("onCylinder?", true)
    top.set_attribute(DICT, "QNT_id", 1)
    _, journal = journal_of(model, 54)
    assert_equal :line, journal.kinds[1]
    # Only the two vertices of the first edge are tied to its line; the top face's four
    # vertices and four edges are tied to the box's five other faces alone.
    assert_equal 2, journal.coincidences.count { |_, b| b == 1 }
    assert_equal({ %i[point line] => 24, %i[point plane] => 20, %i[line plane] => 20 }, pair_counts(journal))
  end

  def test_a_ruby_error_inside_a_request_still_removes_its_context
    model = HostModels.box
    model.active_entities.faces[3].define_singleton_method(:normal) { raise ArgumentError, "inside" }
    folder = ENV.fetch("TEMP")
    before = Dir.glob(File.join(folder, "qnt3d_scr*.cpp"))
    assert_raises(ArgumentError) { solve(model) }
    files = Dir.glob(File.join(folder, "qnt3d_scr*.cpp")) - before
    assert_equal 1, files.length
    calls = parse(File.read(files.first)).calls
    assert_equal "QNT3DRemoveContext", calls.last
    # The request stopped at the failing face (which finishes its own call without entering
    # Ruby again): no plane after it, no coincidence at all.
    assert_equal 4, calls.count("QNT3DCreatePlane")
    refute_includes calls, "QNT3DCreateCoincidence"
  end

  # The constraint calls of one dimension on a box, in order.
  def constraint_calls(type, &entities)
    model = HostModels.box
    e = model.active_entities
    first, second = entities.call(e.edges, e.faces)
    model.dimension_store.add(type: type, entity1: first, entity2: second, value: 1.0, flags: [true])
    _, journal = journal_of(model, 54)
    journal.calls.drop_while { |c| c != "QNT3DCreatePlane" }.drop_while { |c| c == "QNT3DCreatePlane" || c !~ /Create/ }
           .take_while { |c| c != "QNT3DApplyChanges" && c != "QNT3DRemoveContext" }
           .reject { |c| c == "QNT3DCreateCoincidence" }
  end

  def test_each_dimension_type_makes_its_constraints
    edges_of_bottom = ->(edges, _faces) { [edges[0], edges[3]] }
    rows = {
      # The face's plane, then its four vertices, which no distance measures.
      20 => [->(_e, f) { [f[0]] }, %w[QNT3DCreateFixation] * 5],
      21 => [->(e, _f) { [e[0]] }, %w[QNT3DCreateDistance]],
      30 => [->(e, _f) { [e[0]] }, []],
      51 => [->(e, _f) { [e[0], e[1]] }, %w[QNT3DCreateParallelism QNT3DCreateDistance]],
      52 => [->(e, _f) { [e[2].start, e[0]] }, %w[QNT3DCreateDistance]],
      53 => [->(e, _f) { [e[0].start, e[1].end] }, %w[QNT3DCreateDistance]],
      54 => [edges_of_bottom, %w[QNT3DCreatePerpendicularity QNT3DCreatePerpendicularity QNT3DCreatePlanarAngle]],
      55 => [edges_of_bottom, %w[QNT3DCreateAngle]],
      56 => [->(e, f) { [e[2], f[0]] }, %w[QNT3DCreateAngle]],
      57 => [->(e, f) { [e[1].start, f[0]] }, %w[QNT3DCreateDistance]],
      58 => [->(e, f) { [e[2], f[0]] }, %w[QNT3DCreatePerpendicularity QNT3DCreateDistance]],
      59 => [->(_e, f) { [f[0], f[1]] }, %w[QNT3DCreateParallelism QNT3DCreateDistance]],
      60 => [->(_e, f) { [f[0], f[2]] }, %w[QNT3DCreateAngle]]
    }
    rows.each do |type, (entities, expected)|
      assert_equal expected, constraint_calls(type, &entities), "type #{type}"
    end
  end

  # The journal lines of one request's calls matching pattern, handles written h1, h2, ...
  def journal_lines(model, mode, pattern)
    lines = journal_text(model, mode).last.lines.grep(pattern).map(&:strip)
    lines.map { |l| l.sub(/\A_\[\d+\]=/, "") }.map { |l| l.gsub(/_\[(\d+)\]/) { "h#{Regexp.last_match(1).to_i + 1}" } }
  end

  # The planar angle's call with its arguments as the journal writes them, for two edges of the
  # box given by index and the angle that getCorrectPlanarAngle answers.
  def planar_angle_call(first, second, answer, flags)
    model = HostModels.box
    model.angle_rule = ->(*) { answer }
    e = model.active_entities.edges
    model.dimension_store.add(type: 54, entity1: e[first], entity2: e[second], value: 1.0, flags: flags)
    journal_lines(model, 54, /QNT3DCreate(Planar)?Angle|QNT3DCreatePerpendicularity/)
  end

  def test_a_planar_angle_follows_the_common_face_and_the_inside_flag
    model = HostModels.box
    e = model.active_entities.edges
    bottom = model.active_entities.faces[0]
    solve(model)
    h1 = qnt_id(e[0])
    h2 = qnt_id(e[3])
    hf = qnt_id(bottom)
    assert_equal bottom, e[0].common_face(e[3])
    # Edges 0 and 7 (bottom front, top back) share no face: a plain angle, folded below pi.
    top = qnt_id(e[7])
    rows = [
      [0, 3, 1.25, [true], ["QNT3DCreatePerpendicularity (ctx, h#{hf}, h#{h1});",
                            "QNT3DCreatePerpendicularity (ctx, h#{hf}, h#{h2});",
                            "QNT3DCreatePlanarAngle (ctx, h#{hf}, 1.25, h#{h1}, h#{h2});"]],
      [0, 3, 1.25, [false], ["QNT3DCreatePerpendicularity (ctx, h#{hf}, h#{h1});",
                             "QNT3DCreatePerpendicularity (ctx, h#{hf}, h#{h2});",
                             "QNT3DCreatePlanarAngle (ctx, h#{hf}, 1.25, h#{h2}, h#{h1});"]],
      [0, 7, 4.0, [true], ["QNT3DCreateAngle (ctx, #{2.0 * Math::PI - 4.0}, h#{h1}, h#{top});"]],
      [0, 7, 3.0, [false], ["QNT3DCreateAngle (ctx, 3, h#{h1}, h#{top});"]]
    ]
    rows.each do |first, second, answer, flags, expected|
      assert_equal expected, planar_angle_call(first, second, answer, flags), "#{first}-#{second} #{answer} #{flags}"
    end
  end

  # A radius dimension of 3: an arc of one edge holds its chord and its two centre distances, an
  # arc of several edges the centre distances alone, a circle none (its radius is the
  # write-back's).
  def test_a_radius_dimension_becomes_distances_by_the_kind_of_curve
    [1, 3, :circle].each do |segments|
      model = if segments == :circle
                HostModels.circle(segments: 6)
              else
                HostModels.open_arc(segments: segments, sweep: Math::PI / 2, face: nil)
              end
      curve = model.active_entities.curves.first
      model.dimension_store.add(type: 22, entity1: curve, value: 3.0)
      lines = journal_lines(model, 54, /QNT3DCreateDistance/)
      s = qnt_id(curve.first_edge.start)
      e = qnt_id(curve.last_edge.end)
      c = curve.get_attribute(DICT, "Center_QNT_id", 0)
      centre = ["QNT3DCreateDistance (ctx, 3, h#{c}, h#{s});", "QNT3DCreateDistance (ctx, 3, h#{c}, h#{e});"]
      expected = { 1 => ["QNT3DCreateDistance (ctx, #{curve.edgeLengthForRadiusConstraint(3.0)}, h#{s}, h#{e});"] + centre,
                   3 => centre, :circle => [] }.fetch(segments)
      assert_equal expected, lines, segments.to_s
      assert_equal 3.0, curve.get_attribute(DICT, "radius", nil), segments.to_s
    end
  end

  # Unlike a plain vertex, an arc's ends and a circle's chosen vertices lie on their faces in
  # every mode; their plain edges only in the modes that tie vertices to edges, and for a
  # circle only at its start vertex.
  def test_arc_and_circle_points_are_tied_to_their_faces_in_every_mode
    rows = { 51 => [2, 1, 1], 52 => [2, 0, 1], 53 => [0, 1, 0], 54 => [2, 1, 1] }
    rows.each do |mode, (arc_edges, line_face, circle_edges)|
      _, journal = journal_of(HostModels.open_arc(segments: 3, face: :chord), mode)
      # The centre and both ends on the face, both ends on the chord edge.
      expected = { %i[point plane] => 3, %i[point line] => arc_edges, %i[line plane] => line_face }
      assert_equal expected.reject { |_, n| n.zero? }, pair_counts(journal), "arc, mode #{mode}"

      model = HostModels.circle(segments: 6)
      entities = model.active_entities
      circle = entities.curves.first
      start_line = entities.add_line(circle.first_edge.start.position, pt(3, 0, 0))
      entities.add_line(circle.vertices[2].position, pt(-3, 3, 0))
      _, journal = journal_of(model, mode)
      # The rigid set's three points follow it.
      points = (1..3).map { |i| qnt_id(circle) + i }
      circle_ties = journal.coincidences.select { |a, _| points.include?(a) }
      faces = circle_ties.count { |_, b| b == qnt_id(entities.faces.first) }
      lines = circle_ties.select { |_, b| journal.kinds[b] == :line }.map(&:last)
      assert_equal 3, faces, "circle, mode #{mode}"
      assert_equal [qnt_id(start_line)] * circle_edges, lines, "circle, mode #{mode}"
    end
  end

  def test_a_vertex_is_not_tied_to_an_arc_edge_and_the_arc_end_is_tied_to_the_plain_edge
    model = Sketchup::Model.new("arc")
    entities = model.active_entities
    arc = entities.add_arc(pt(0, 0, 0), Geom::Vector3d.new(1, 0, 0), Geom::Vector3d.new(0, 0, 1), 2.0, 0.0,
                           Math::PI / 2, 3)
    line = entities.add_line(pt(2, 0, 0), pt(3, 0, 0))
    _, journal = journal_of(model, 54)
    # The line's far vertex is its only vertex entity and it is tied to the line alone; the
    # arc's start point at the shared vertex is tied to the line too.
    assert_equal [[qnt_id(arc.first_edge.start), qnt_id(line)], [qnt_id(line.end), qnt_id(line)]],
                 journal.coincidences
    assert_equal({ point: 4, line: 1 }, journal.kinds.values.tally)
  end
end
