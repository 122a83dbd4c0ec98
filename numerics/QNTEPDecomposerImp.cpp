/*
 * Splits the bound equation system into blocks that can be solved one after the other and hands
 * them out as separate systems. SetSystem builds a bipartite graph whose vertices are the
 * equations 0 to _m - 1, then the variables from _m on. Decompose matches equations with
 * variables, cuts the graph into over-, well- and under-determined parts and lists their blocks in
 * solving order in _subStart and _subList. The generate calls walk that list with _next and clone
 * the block's equations. Solutions return through CopyToGlobalSolution into _solution and _known,
 * which later clones read, so the blocks must be solved in the order handed out.
 */
#include "numerics/QNTEPDecomposerImp.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "equations/QNTEPEquation.h"
#include "equations/QNTEPGlobalSettings.h"
#include "equations/QNTEPSystem.h"

namespace {

// Fetched once during static initialisation, so a stream set later is not picked up here, whereas
// tracing() asks for the mode on every call.
std::ostream* pStream = QNTEPGlobalSettings::GetInstance().GetTraceStream();

bool tracing() { return (QNTEPGlobalSettings::GetInstance().GetTraceMode() & QNTEP_TRACE_DECOMPOSER) != 0; }

char const* kindOf(unsigned int equations, unsigned int variables) {
  if (equations == variables)
    return "well";
  return equations > variables ? "over" : "under";
}

}  // namespace

// Before C++17 these constants need a definition outside the class, because assign and fill take
// them by reference.
constexpr unsigned int QNTEPDecomposerImp::none;
constexpr unsigned int QNTEPDecomposerImp::givenToBlock;

QNTEPDecomposer::~QNTEPDecomposer() {}

// The result of SetSystem is dropped: a null or refused system still yields a decomposer, and
// Decompose then answers QNTEP_DECOMP_NO_SYSTEM. Release it with RemoveQNTEPDecomposer.
QNTEPDecomposer* CreateQNTEPDecomposer(QNTEPSystem* system) {
  QNTEPDecomposerImp* decomposer = new QNTEPDecomposerImp;
  decomposer->SetSystem(system);
  return decomposer;
}

void RemoveQNTEPDecomposer(QNTEPDecomposer* decomposer) { delete decomposer; }

QNTEPDecomposerImp::QNTEPDecomposerImp()
    : _pSystem(nullptr),
      _m(0),
      _n(0),
      _vertexCount(0),
      _edgeCount(0),
      _partCount(0),
      _overPart(none),
      _wellPart(none),
      _underPart(none),
      _blockCount(0),
      _subCount(0),
      _firstWell(0),
      _firstUnder(0),
      _next(0),
      _localCount(0),
      _handedOut(false),
      _redundant(false),
      _decomposed(false),
      _emptySlot(false) {}

QNTEPDecomposerImp::~QNTEPDecomposerImp() {}

// Resets the state and sizes every work array for the new system, so the later steps fill them
// without growing them. A refused system leaves before the arrays are sized; the other methods
// therefore test _pSystem or _decomposed before they touch them.
int QNTEPDecomposerImp::SetSystem(QNTEPSystem* system) {
  _pSystem = system;
  _decomposed = false;
  _handedOut = false;
  _emptySlot = false;
  _redundant = false;
  _next = _subCount = _localCount = 0;
  _m = _n = _vertexCount = _edgeCount = 0;
  if (system == nullptr || !QNTEPSystemFits(system)) {
    _pSystem = nullptr;  // refused like a null system
    return QNTEP_DECOMP_OK;
  }
  _m = system->GetNumberOfEquations();
  _n = system->GetNumberOfVariables();
  _vertexCount = _m + _n;
  // Must come first: the capacities of the layered edges below are taken from _adjStart.
  BuildBipartiteGraphFromSystem();
  unsigned int V = _vertexCount;
  _mate.assign(V, none);
  _level.assign(V + 2, none);
  // Layered out-edges: an equation to its variables, a variable to the sink or its mate,
  // the source to every equation.
  _layeredStart.assign(V + 3, 0);
  // Prefix sums over the largest possible number of out-edges. With two equations of 2 and 1
  // variables and two variables, the capacities 2, 1, 1, 1, 2, 0 give the starts 0, 2, 3, 4, 5, 7,
  // 7, so _layered gets 7 places.
  for (unsigned int u = 0; u < V + 2; ++u) {
    unsigned int capacity = u < _m ? _adjStart[u + 1] - _adjStart[u] : (u < V ? 1 : (u == V ? _m : 0));
    _layeredStart[u + 1] = _layeredStart[u] + capacity;
  }
  _layeredFill.assign(V + 2, 0);
  _layered.assign(_layeredStart[V + 2], 0);
  _stack.assign(V + 2, 0);
  _alive.assign(V + 2, 1);
  // At most three parts exist, and one more entry closes the last of them.
  _partStart.assign(4, 0);
  _partList.assign(V, 0);
  _partOf.assign(V, none);
  _block.assign(V, none);
  _blockStart.assign(V + 2, 0);
  _blockList.assign(V, 0);
  _visit.assign(V, 0);
  _low.assign(V, 0);
  _unvisited.assign(V, 0);
  _onStack.assign(V, 0);
  _tarjanStack.assign(V, 0);
  _callStack.assign(V, 0);
  _edgePosition.assign(V, 0);
  _subStart.assign(V + 2, 0);
  _subList.assign(V, 0);
  _localToGlobal.assign(_n, 0);
  _globalToLocal.assign(_n, none);
  // Start values, priorities and redundancy marks fall back to zero here, so they have to be set
  // again after every SetSystem.
  _start.assign(_n, 0.0);
  _solution.assign(_n, 0.0);
  _known.assign(_n, 0);
  _priority.assign(_n, 0);
  _excluded.assign(V, 0);
  return QNTEP_DECOMP_OK;
}

// An empty slot is never read: it gets no edges and makes Decompose refuse the system.
void QNTEPDecomposerImp::BuildBipartiteGraphFromSystem() {
  _adjStart.assign(_m + 1, 0);
  _adjList.clear();
  std::vector<unsigned int> variables;
  for (unsigned int e = 0; e < _m; ++e) {
    QNTEPEquation const* equation = _pSystem->GetEquation(e);
    if (equation == nullptr) {
      _emptySlot = true;
    } else {
      // At least one element, so that data() points to real storage even for an equation without
      // variables.
      variables.resize(std::max(1u, equation->GetNumberOfVariables()));
      unsigned int count = equation->GetPresentVariables(variables.data());
      for (unsigned int k = 0; k < count; ++k)
        if (variables[k] < _n)
          _adjList.push_back(variables[k]);
    }
    // Written for an empty slot too, which gives it an empty row and keeps the later rows aligned.
    _adjStart[e + 1] = static_cast<unsigned int>(_adjList.size());
  }
  _edgeCount = static_cast<unsigned int>(_adjList.size());
}

// Runs the whole analysis from a clean state and can be repeated, for instance after the
// redundancy marks have changed. The parts are taken in the order over, well, under, since
// equations of a later part may use variables of an earlier one but not the reverse.
int QNTEPDecomposerImp::Decompose() {
  if (_pSystem == nullptr)
    return QNTEP_DECOMP_NO_SYSTEM;
  if (_emptySlot)
    return QNTEP_DECOMP_EMPTY_SLOT;
  _decomposed = false;
  _handedOut = false;
  _next = _subCount = _localCount = 0;
  std::fill(_globalToLocal.begin(), _globalToLocal.end(), none);
  std::fill(_mate.begin(), _mate.end(), none);
  std::fill(_block.begin(), _block.end(), none);
  std::fill(_unvisited.begin(), _unvisited.end(), 0);
  std::fill(_onStack.begin(), _onStack.end(), 0);
  _subStart[0] = 0;
  FindMaximalMatching();
  FindOWUParts();
  if (_redundant)
    findRedundantCandidates();
  // FindBicomponents numbers the blocks of one part from 0 and reuses the block arrays, so a
  // part's blocks must be appended to the subsystem list before the next part is started.
  if (_overPart != none) {
    FindBicomponents(_overPart);
    ProcessSources(_overPart);
    if (_redundant)
      ProcessRedundant(_overPart);
    AddSubSystemsFromBicomponents();
  }
  if (_wellPart != none) {
    FindBicomponents(_wellPart);
    if (_redundant)
      ProcessRedundant(_wellPart);
  }
  // Taken after the over part's blocks were appended and before the well part's, so this is the
  // index of the first well block. RegenerateSubSystem uses it and _firstUnder to tell the parts
  // apart.
  _firstWell = _subCount;
  if (_wellPart != none)
    AddSubSystemsFromBicomponents();
  // ProcessSinks has to precede ProcessRedundant, which skips an equation whose free variables
  // have no block yet.
  if (_underPart != none) {
    FindBicomponents(_underPart);
    ProcessSinks(_underPart);
    if (_redundant)
      ProcessRedundant(_underPart);
  }
  _firstUnder = _subCount;
  if (_underPart != none)
    AddSubSystemsFromBicomponents();
  if (tracing())
    traceDecomposition();
  _decomposed = true;
  return QNTEP_DECOMP_OK;
}

// Hopcroft-Karp: each round layers the graph and then augments along disjoint paths. It ends when
// no free variable can be reached from an unmatched equation, which by Berge's theorem means the
// matching is maximum.
void QNTEPDecomposerImp::FindMaximalMatching() {
  while (buildLayers())
    Phase();
}

// Breadth-first search from the unmatched equations along alternating paths, with _stack serving
// as the queue. Equations get odd levels and variables even ones. Returns false when no free
// variable was reached, so no augmenting path is left.
bool QNTEPDecomposerImp::buildLayers() {
  unsigned int source = _vertexCount, sink = _vertexCount + 1;
  std::fill(_level.begin(), _level.end(), none);
  std::fill(_layeredFill.begin(), _layeredFill.end(), 0);
  _level[source] = 0;
  unsigned int head = 0, tail = 0;
  for (unsigned int e = 0; e < _m; ++e) {
    if (isMatched(e) || _excluded[e])
      continue;
    _level[e] = 1;
    addLayeredEdge(source, e);
    _stack[tail++] = e;
  }
  while (head < tail) {
    unsigned int u = _stack[head++];
    unsigned int next = _level[u] + 1;
    if (isEquation(u)) {
      for (unsigned int k = _adjStart[u]; k < _adjStart[u + 1]; ++k) {
        unsigned int v = _m + _adjList[k];
        if (_level[v] == none) {
          _level[v] = next;
          addLayeredEdge(u, v);
          _stack[tail++] = v;
        } else if (_level[v] == next) {
          // A second way into a variable of the next layer is kept as well, so Phase has
          // alternatives when the first one is used up.
          addLayeredEdge(u, v);
        }
      }
    } else if (!isMatched(u)) {
      addLayeredEdge(u, sink);
      if (_level[sink] == none)
        _level[sink] = next;
    } else if (_level[sink] == none) {
      unsigned int w = _mate[u];
      addLayeredEdge(u, w);
      if (_level[w] == none) {
        _level[w] = next;
        _stack[tail++] = w;
      }
    }
  }
  return _level[sink] != none;
}

// Depth-first over the layered edges, newest edge first; a vertex dies when entered, so the
// paths found are vertex-disjoint.
void QNTEPDecomposerImp::Phase() {
  unsigned int source = _vertexCount, sink = _vertexCount + 1;
  std::fill(_alive.begin(), _alive.end(), 1);
  unsigned int top = 0;
  _stack[top++] = source;
  while (top > 0) {
    unsigned int u = _stack[top - 1];
    if (u == sink) {
      // source, e1, v1, e2, v2, ..., ek, vk, sink
      for (unsigned int i = 1; i + 2 < top; i += 2) {
        unsigned int e = _stack[i], v = _stack[i + 1];
        _mate[e] = v;
        _mate[v] = e;
      }
      // Keeps only the source, from which the search for the next path starts.
      top = 1;
      continue;
    }
    bool advanced = false;
    while (_layeredFill[u] > 0) {
      unsigned int w = _layered[_layeredStart[u] + --_layeredFill[u]];
      // The sink is exempt from dying, since all paths of a phase end there.
      if (w != sink && !_alive[w])
        continue;
      if (w != sink)
        _alive[w] = 0;
      _stack[top++] = w;
      advanced = true;
      break;
    }
    // A dead end is popped but stays dead for the rest of the phase.
    if (!advanced)
      --top;
  }
}

// The equations of every variable, in equation order: those of variable j are
// list[start[j]] .. list[start[j + 1] - 1].
void QNTEPDecomposerImp::listEquationsOfVariables(std::vector<unsigned int>& start,
                                                  std::vector<unsigned int>& list) const {
  start.assign(_n + 1, 0);
  list.assign(_edgeCount, 0);
  // Counts are stored one place ahead so that the running sum turns them into starts. With
  // equation 0 holding variables 0 and 1 and equation 1 holding variable 1, the counts 0, 1, 2
  // become the starts 0, 1, 3 and the list is 0, 0, 1.
  for (unsigned int k = 0; k < _edgeCount; ++k)
    ++start[_adjList[k] + 1];
  for (unsigned int j = 0; j < _n; ++j)
    start[j + 1] += start[j];
  // A moving copy of the starts, so that start itself survives the filling.
  std::vector<unsigned int> fill(start.begin(), start.end() - 1);
  for (unsigned int e = 0; e < _m; ++e)
    for (unsigned int k = _adjStart[e]; k < _adjStart[e + 1]; ++k)
      list[fill[_adjList[k]]++] = e;
}

// Dulmage-Mendelsohn split along alternating paths: what unmatched equations reach is
// over-determined, what unmatched variables reach is under-determined, and the rest is
// well-determined. For equations {x0}, {x0}, {x1, x2}, the first two with x0 form the over part,
// the third with x1 and x2 the under part, and the well part is empty.
void QNTEPDecomposerImp::FindOWUParts() {
  unsigned int V = _vertexCount;
  std::vector<unsigned char> reached(V, 0);
  std::vector<unsigned int> over, under, queue;
  queue.reserve(V);
  std::vector<unsigned int> varStart, varList;
  listEquationsOfVariables(varStart, varList);
  // The address of part selects the direction. For over, an equation leads to all its variables
  // and a variable to its mate; for under, a variable leads to all its free equations and an
  // equation to its mate. One reached array serves both, because a vertex reached from both sides
  // would lie on an augmenting path, which a maximum matching excludes.
  auto search = [&](unsigned int start, std::vector<unsigned int>& part) {
    reached[start] = 1;
    queue.clear();
    queue.push_back(start);
    for (size_t head = 0; head < queue.size(); ++head) {
      unsigned int u = queue[head];
      part.push_back(u);
      auto reach = [&](unsigned int w) {
        if (!reached[w]) {
          reached[w] = 1;
          queue.push_back(w);
        }
      };
      if (isEquation(u)) {
        if (&part == &over) {
          for (unsigned int k = _adjStart[u]; k < _adjStart[u + 1]; ++k)
            reach(_m + _adjList[k]);
        } else if (isMatched(u)) {
          reach(_mate[u]);
        }
      } else if (&part == &over) {
        if (isMatched(u))
          reach(_mate[u]);
      } else {
        unsigned int j = u - _m;
        for (unsigned int k = varStart[j]; k < varStart[j + 1]; ++k)
          if (!_excluded[varList[k]])
            reach(varList[k]);
      }
    }
  };
  for (unsigned int e = 0; e < _m; ++e)
    if (!isMatched(e) && !_excluded[e] && !reached[e])
      search(e, over);
  for (unsigned int v = _m; v < V; ++v)
    if (!isMatched(v) && !_excluded[v] && !reached[v])
      search(v, under);
  // A variable in no equation belongs to no part and keeps its start value.
  under.erase(std::remove_if(under.begin(), under.end(),
                             [&](unsigned int u) { return !isEquation(u) && varStart[u - _m] == varStart[u - _m + 1]; }),
              under.end());
  std::vector<unsigned int> well;
  for (unsigned int u = 0; u < V; ++u)
    if (!reached[u] && !_excluded[u])
      well.push_back(u);
  _partCount = 0;
  _overPart = _wellPart = _underPart = none;
  std::fill(_partOf.begin(), _partOf.end(), none);
  unsigned int size = 0;
  // The list order fixes the part numbers: a higher index means solved later, which
  // attachExcludedToParts relies on. Empty parts get no number.
  for (std::vector<unsigned int>* list : {&over, &well, &under}) {
    if (list->empty())
      continue;
    unsigned int index = _partCount++;
    (list == &over ? _overPart : (list == &well ? _wellPart : _underPart)) = index;
    _partStart[index] = size;
    for (unsigned int u : *list) {
      _partList[size++] = u;
      _partOf[u] = index;
    }
  }
  _partStart[_partCount] = size;
  if (_redundant)
    attachExcludedToParts();
}

// Each excluded equation joins the latest part among its variables' parts (its free ones, and
// excluded ones an earlier equation placed: a part is solved before the later ones, so it
// must not need their variables), or the last part when none has one; its excluded
// variables not yet placed join it. Then every part is listed in vertex order.
void QNTEPDecomposerImp::attachExcludedToParts() {
  if (_partCount == 0)
    return;
  for (unsigned int e = 0; e < _m; ++e) {
    if (!_excluded[e])
      continue;
    // For example, an equation with free variables in parts 0 and 1 joins part 1, where those of
    // part 0 are already solved.
    unsigned int part = none;
    for (unsigned int k = _adjStart[e]; k < _adjStart[e + 1]; ++k) {
      unsigned int v = _m + _adjList[k];
      if (_partOf[v] != none && (part == none || _partOf[v] > part))
        part = _partOf[v];
    }
    if (part == none)
      part = _partCount - 1;
    _partOf[e] = part;
    for (unsigned int k = _adjStart[e]; k < _adjStart[e + 1]; ++k) {
      unsigned int v = _m + _adjList[k];
      if (_excluded[v] && _partOf[v] == none)
        _partOf[v] = part;
    }
  }
  // Rebuilds _partList from _partOf by counting, since the excluded vertices were not in the lists
  // so far.
  std::vector<unsigned int> count(_partCount + 1, 0);
  for (unsigned int u = 0; u < _vertexCount; ++u)
    if (_partOf[u] != none)
      ++count[_partOf[u] + 1];
  for (unsigned int p = 0; p < _partCount; ++p)
    count[p + 1] += count[p];
  // Saved before the next loop, which uses count as its write positions and so changes it.
  for (unsigned int p = 0; p <= _partCount; ++p)
    _partStart[p] = count[p];
  for (unsigned int u = 0; u < _vertexCount; ++u)
    if (_partOf[u] != none)
      _partList[count[_partOf[u]]++] = u;
}

// Tarjan's strongly connected components on "equation -> its variables, matched variable ->
// its mate", restricted to one part, with an explicit stack in place of recursion: the same
// visiting order, so the same components in the same order.
void QNTEPDecomposerImp::FindBicomponents(unsigned int part) {
  unsigned int const* first = &_partList[_partStart[part]];
  unsigned int count = partVertexCount(part);
  std::vector<unsigned int> roots(first, first + count);
  std::sort(roots.begin(), roots.end());
  for (unsigned int u : roots) {
    // Only vertices of this part are marked, so edges leading into other parts are ignored.
    _unvisited[u] = 1;
    _onStack[u] = 0;
    _block[u] = none;
  }
  // For equations {x0, x1} and {x1}, the search starts at the first equation but closes {equation
  // 1, x1} first as block 0; {equation 0, x0} follows as block 1, when x1 is known.
  _blockCount = 0;
  unsigned int listed = 0, counter = 0, stacked = 0;
  _blockStart[0] = 0;
  for (unsigned int root : roots) {
    if (!_unvisited[root] || _excluded[root])
      continue;
    unsigned int depth = 0;
    auto enter = [&](unsigned int u) {
      _unvisited[u] = 0;
      _visit[u] = _low[u] = counter++;
      _tarjanStack[stacked++] = u;
      _onStack[u] = 1;
      _edgePosition[u] = 0;
      _callStack[depth++] = u;
    };
    enter(root);
    while (depth > 0) {
      unsigned int u = _callStack[depth - 1];
      unsigned int w = none;
      if (isEquation(u)) {
        unsigned int k = _adjStart[u] + _edgePosition[u];
        if (k < _adjStart[u + 1]) {
          w = _m + _adjList[k];
          ++_edgePosition[u];
        }
      } else if (_edgePosition[u] == 0 && isMatched(u)) {
        // A variable has a single out-edge, so its position serves as a flag for having followed
        // it.
        w = _mate[u];
        ++_edgePosition[u];
      }
      if (w != none) {
        if (_unvisited[w] && !_excluded[w])
          enter(w);
        else if (_onStack[w])
          _low[u] = std::min(_low[u], _visit[w]);
        continue;
      }
      --depth;
      if (depth > 0) {
        unsigned int parent = _callStack[depth - 1];
        _low[parent] = std::min(_low[parent], _low[u]);
      }
      if (_low[u] != _visit[u])
        continue;
      // No edge enters an unmatched equation and none leaves an unmatched variable, so such a
      // vertex is alone. ProcessSources and ProcessSinks give it a block afterwards.
      if (_tarjanStack[stacked - 1] == u && !isMatched(u)) {
        // An unmatched vertex is numbered but joins no component.
        _onStack[u] = 0;
        --stacked;
        continue;
      }
      unsigned int v;
      do {
        v = _tarjanStack[--stacked];
        _onStack[v] = 0;
        _block[v] = _blockCount;
        _blockList[listed++] = v;
      } while (v != u);
      _blockStart[++_blockCount] = listed;
    }
  }
}

// Puts each unmatched equation of the part into the latest block among its variables' blocks,
// where all of them are known or being solved: with variables in blocks 0 and 2 it joins block 2.
// An equation without variables opens a block of its own.
void QNTEPDecomposerImp::ProcessSources(unsigned int part) {
  for (unsigned int e = 0; e < _m; ++e) {
    if (isMatched(e) || _excluded[e] || _partOf[e] != part)
      continue;
    unsigned int largest = none;
    for (unsigned int k = _adjStart[e]; k < _adjStart[e + 1]; ++k) {
      unsigned int b = _block[_m + _adjList[k]];
      if (b != none && (largest == none || b > largest))
        largest = b;
    }
    _block[e] = largest != none ? largest : _blockCount++;
  }
  rebuildBlocks(part);
}

// Gives each unmatched variable to the first block with an equation that holds it, so later blocks
// find its value known. The loop reads the old block lists, which stay unchanged until
// rebuildBlocks.
void QNTEPDecomposerImp::ProcessSinks(unsigned int part) {
  for (unsigned int b = 0; b < _blockCount; ++b)
    for (unsigned int i = _blockStart[b]; i < _blockStart[b + 1]; ++i) {
      unsigned int e = _blockList[i];
      if (!isEquation(e))
        continue;
      for (unsigned int k = _adjStart[e]; k < _adjStart[e + 1]; ++k) {
        unsigned int v = _m + _adjList[k];
        if (_mate[v] != none || _excluded[v] || _partOf[v] != part)
          continue;
        // The mark makes later blocks skip the variable; Decompose clears it with the other mates.
        _mate[v] = givenToBlock;
        _block[v] = b;
      }
    }
  rebuildBlocks(part);
}

// The excluded equations connected to a free variable, in the order a breadth-first search
// from the free variables (over every edge, exclusion ignored) meets them.
void QNTEPDecomposerImp::findRedundantCandidates() {
  _redundantCandidates.clear();
  std::vector<unsigned int> varStart, varList;
  listEquationsOfVariables(varStart, varList);
  std::vector<unsigned char> seen(_vertexCount, 0);
  std::vector<unsigned int> queue;
  for (unsigned int j = 0; j < _n; ++j) {
    if (_excluded[_m + j] || seen[_m + j])
      continue;
    seen[_m + j] = 1;
    queue.assign(1, _m + j);
    for (size_t head = 0; head < queue.size(); ++head) {
      unsigned int u = queue[head];
      if (isEquation(u)) {
        if (_excluded[u])
          _redundantCandidates.push_back(u);
        for (unsigned int k = _adjStart[u]; k < _adjStart[u + 1]; ++k)
          if (!seen[_m + _adjList[k]]) {
            seen[_m + _adjList[k]] = 1;
            queue.push_back(_m + _adjList[k]);
          }
      } else {
        unsigned int v = u - _m;
        for (unsigned int k = varStart[v]; k < varStart[v + 1]; ++k)
          if (!seen[varList[k]]) {
            seen[varList[k]] = 1;
            queue.push_back(varList[k]);
          }
      }
    }
  }
}

// Each excluded equation of the part joins the latest block among its free variables' blocks,
// or a new block when it has no free variable, and never one before a block that an earlier
// equation gave one of its excluded variables: blocks are solved in order.
void QNTEPDecomposerImp::ProcessRedundant(unsigned int part) {
  for (unsigned int e : _redundantCandidates) {
    if (_partOf[e] != part || _block[e] != none)
      continue;
    unsigned int largest = none, placed = none;
    bool free = false;
    for (unsigned int k = _adjStart[e]; k < _adjStart[e + 1]; ++k) {
      unsigned int v = _m + _adjList[k];
      // Block numbers restart at 0 in each part, so the number of a variable from another part
      // means nothing here.
      unsigned int b = _partOf[v] == part ? _block[v] : none;
      unsigned int& latest = _excluded[v] ? placed : largest;
      if (!_excluded[v])
        free = true;
      if (b != none && (latest == none || b > latest))
        latest = b;
    }
    if (free && largest == none)
      continue;  // its free variables have no block yet in this part
    unsigned int b = free ? largest : _blockCount++;
    // With free variables in blocks 0 and 1 and an excluded variable already placed in block 3,
    // the equation goes to block 3, because that variable has no value before then.
    if (placed != none && placed > b)
      b = placed;
    _block[e] = b;
    for (unsigned int k = _adjStart[e]; k < _adjStart[e + 1]; ++k) {
      unsigned int v = _m + _adjList[k];
      if (_partOf[v] == part && _block[v] == none)
        _block[v] = b;
    }
  }
  rebuildBlocks(part);
}

// Every block's list in increasing vertex order.
void QNTEPDecomposerImp::rebuildBlocks(unsigned int part) {
  unsigned int const* first = &_partList[_partStart[part]];
  unsigned int count = partVertexCount(part);
  std::vector<unsigned int> vertices(first, first + count);
  std::sort(vertices.begin(), vertices.end());
  std::fill(_blockStart.begin(), _blockStart.begin() + _blockCount + 1, 0);
  for (unsigned int u : vertices)
    if (_block[u] != none)
      ++_blockStart[_block[u] + 1];
  for (unsigned int b = 0; b < _blockCount; ++b)
    _blockStart[b + 1] += _blockStart[b];
  std::vector<unsigned int> fill(_blockStart.begin(), _blockStart.begin() + _blockCount);
  for (unsigned int u : vertices)
    if (_block[u] != none)
      _blockList[fill[_block[u]]++] = u;
}

// Appends the current part's blocks behind the subsystems listed so far. Blocks of 3 and 2
// vertices followed by one of 2 give _subStart 0, 3, 5, 7.
void QNTEPDecomposerImp::AddSubSystemsFromBicomponents() {
  unsigned int listed = _subStart[_subCount];
  for (unsigned int b = 0; b < _blockCount; ++b) {
    for (unsigned int i = _blockStart[b]; i < _blockStart[b + 1]; ++i)
      _subList[listed++] = _blockList[i];
    _subStart[++_subCount] = listed;
  }
}

// _start keeps the given values for handing out, while _solution is overwritten block by block. A
// null x leaves both as they are.
int QNTEPDecomposerImp::SetStartPoint(double const* x) {
  if (_pSystem == nullptr)
    return QNTEP_DECOMP_NO_SYSTEM;
  if (x != nullptr) {
    std::copy(x, x + _n, _start.begin());
    std::copy(x, x + _n, _solution.begin());
  }
  return QNTEP_DECOMP_OK;
}

int QNTEPDecomposerImp::SetPriorityList(int const* priorities) {
  if (_pSystem == nullptr)
    return QNTEP_DECOMP_NO_SYSTEM;
  for (unsigned int j = 0; j < _n; ++j)
    _priority[j] = priorities != nullptr ? priorities[j] : 0;
  return QNTEP_DECOMP_OK;
}

// Replaces the earlier marks; null clears them all.
int QNTEPDecomposerImp::SetRedundantVariables(bool const* redundant) {
  if (_pSystem == nullptr)
    return QNTEP_DECOMP_NO_SYSTEM;
  std::fill(_excluded.begin(), _excluded.end(), 0);
  _redundant = false;
  if (redundant == nullptr)
    return QNTEP_DECOMP_OK;
  for (unsigned int j = 0; j < _n; ++j)
    if (redundant[j]) {
      _excluded[_m + j] = 1;
      _redundant = true;
    }
  // One redundant variable excludes the whole equation, so free equations hold only free
  // variables. buildLayers depends on this: it does not test variables for exclusion.
  for (unsigned int e = 0; e < _m; ++e)
    for (unsigned int k = _adjStart[e]; k < _adjStart[e + 1]; ++k)
      if (_excluded[_m + _adjList[k]])
        _excluded[e] = 1;
  return QNTEP_DECOMP_OK;
}

// Variables without a stored solution show their start values. The result changes to OK when the
// last subsystem is handed out, but its values appear only after GenerateNextSubSystem or
// CopyToGlobalSolution has received them.
int QNTEPDecomposerImp::GetSolution(double* x) {
  if (x != nullptr && _pSystem != nullptr)
    std::copy(_solution.begin(), _solution.end(), x);
  if (!_decomposed)
    return QNTEP_DECOMP_NOT_DECOMPOSED;
  return _next < _subCount ? QNTEP_DECOMP_PENDING : QNTEP_DECOMP_OK;
}

int QNTEPDecomposerImp::GenerateFirstSubSystem(QNTEPSystem*& subsystem, double* start, int* priorities) {
  subsystem = nullptr;
  if (!_decomposed)
    return QNTEP_DECOMP_NOT_DECOMPOSED;
  // Restarts the walk: no variable counts as solved, and with _handedOut cleared there is no
  // earlier subsystem to store. Values already in _solution stay.
  std::fill(_known.begin(), _known.end(), 0);
  _next = 0;
  _handedOut = false;
  return GenerateNextSubSystem(nullptr, subsystem, start, priorities);
}

int QNTEPDecomposerImp::GenerateNextSubSystem(double const* previousSolution, QNTEPSystem*& subsystem, double* start,
                                              int* priorities) {
  subsystem = nullptr;
  if (!_decomposed)
    return QNTEP_DECOMP_NOT_DECOMPOSED;
  // Must precede buildSubSystem, which overwrites the local numbering this solution refers to and
  // reads the values stored here.
  CopyToGlobalSolution(previousSolution);
  if (_next >= _subCount)
    return QNTEP_DECOMP_OK;
  int result = buildSubSystem(&_subList[_subStart[_next]], _subStart[_next + 1] - _subStart[_next], subsystem, start,
                              priorities, true);
  // After a failure _next stays, so another call tries the same block again.
  if (result == QNTEP_DECOMP_OK)
    ++_next;
  return result;
}

int QNTEPDecomposerImp::RegenerateSubSystem(QNTEPSystem*& subsystem, double* start, int* priorities) {
  subsystem = nullptr;
  if (!_decomposed)
    return QNTEP_DECOMP_NOT_DECOMPOSED;
  if (_next == 0)
    return QNTEP_DECOMP_OK;  // nothing handed out yet
  // With _firstWell 2, _firstUnder 5 and _next 4, the last subsystem was number 3, so the whole
  // well part is built and the walk goes on at 5. The under part is tested first because its
  // indices also pass the well test.
  unsigned int last = _next - 1, part = _overPart;
  if (_underPart != none && last >= _firstUnder) {
    part = _underPart;
    _next = _subCount;
  } else if (_wellPart != none && last >= _firstWell) {
    part = _wellPart;
    _next = _firstUnder;
  } else {
    _next = _firstWell;
  }
  if (part == none)
    return QNTEP_DECOMP_OK;
  unsigned int const* first = &_partList[_partStart[part]];
  unsigned int count = partVertexCount(part);
  // The part's variables become unknowns again; otherwise blocks already solved would enter the
  // copies as constants.
  for (unsigned int i = 0; i < count; ++i)
    if (!isEquation(first[i]))
      _known[first[i] - _m] = 0;
  return buildSubSystem(first, count, subsystem, start, priorities, false);
}

// Expects the values in the local order of the subsystem last built. Marking them as known lets
// later clones take them as constants.
int QNTEPDecomposerImp::CopyToGlobalSolution(double const* solution) {
  if (!_handedOut || solution == nullptr)
    return QNTEP_DECOMP_OK;
  for (unsigned int k = 0; k < _localCount; ++k) {
    _solution[_localToGlobal[k]] = solution[k];
    _known[_localToGlobal[k]] = 1;
  }
  return QNTEP_DECOMP_OK;
}

// Variables are numbered in list order; variables of earlier subsystems enter the copied
// equations as their solved values.
int QNTEPDecomposerImp::buildSubSystem(unsigned int const* vertices, unsigned int count, QNTEPSystem*& subsystem,
                                       double* start, int* priorities, bool header) {
  // Clears only the entries the previous subsystem set, so the cost follows the block size and not
  // the whole system.
  for (unsigned int k = 0; k < _localCount; ++k)
    _globalToLocal[_localToGlobal[k]] = none;
  _localCount = 0;
  _handedOut = true;
  bool trace = tracing();
  if (trace) {
    if (header)
      *pStream << "Generating next subsystem" << std::endl;
    *pStream << "mapping of variables:" << std::endl;
  }
  // Runs before the equations are copied, because Clone needs the complete map and the final
  // number of local variables.
  for (unsigned int i = 0; i < count; ++i) {
    if (isEquation(vertices[i]))
      continue;
    unsigned int j = vertices[i] - _m;
    _globalToLocal[j] = _localCount;
    _localToGlobal[_localCount] = j;
    if (start != nullptr)
      start[_localCount] = _start[j];
    if (priorities != nullptr)
      priorities[_localCount] = _priority[j];
    ++_localCount;
    // Both numbers are printed from 1: global variable 4 as the first local one appears as 5->1,
    // since _localCount has already been raised.
    if (trace)
      *pStream << j + 1 << "->" << _localCount << std::endl;
  }
  std::vector<QNTEPEquation*> copies;
  for (unsigned int i = 0; i < count; ++i) {
    if (!isEquation(vertices[i]))
      continue;
    // The slot is not null here, since Decompose refuses a system with an empty one.
    QNTEPEquation* copy =
        _pSystem->GetEquation(vertices[i])->Clone(_localCount, _globalToLocal.data(), _known.data(), _solution.data());
    if (copy == nullptr) {
      // Until the subsystem exists the copies belong to this method, so both failure exits delete
      // them; after success they are left to the subsystem.
      for (QNTEPEquation* made : copies)
        delete made;
      return QNTEP_DECOMP_CANNOT_COPY;
    }
    copies.push_back(copy);
  }
  subsystem = CreateQNTEPSystem(_localCount, static_cast<unsigned int>(copies.size()), copies.data());
  if (subsystem == nullptr) {
    for (QNTEPEquation* made : copies)
      delete made;
    return QNTEP_DECOMP_CANNOT_CREATE;
  }
  return QNTEP_DECOMP_OK;
}

// Excluded equations join blocks beside their variables' mates, so a system with redundant
// variables is never taken for well-constrained.
bool QNTEPDecomposerImp::IsWellConstrained() const {
  // Variables that occur in no equation belong to no part and do not count against it; a
  // decomposition without parts also gives true.
  return _decomposed && !_redundant && _overPart == none && _underPart == none;
}

// Returns vertex numbers, not local ones: an equation as its index, variable j as _m + j. The list
// is empty before Decompose or when k is out of range.
std::vector<unsigned int> QNTEPDecomposerImp::GetSubSystemVertices(unsigned int k) const {
  if (!_decomposed || k >= _subCount)
    return std::vector<unsigned int>();
  return std::vector<unsigned int>(_subList.begin() + _subStart[k], _subList.begin() + _subStart[k + 1]);
}

// kind is 0 for over, 1 for well and anything else for under; a part that does not exist gives an
// empty list.
std::vector<unsigned int> QNTEPDecomposerImp::GetPartVertices(unsigned int kind) const {
  unsigned int part = kind == 0 ? _overPart : (kind == 1 ? _wellPart : _underPart);
  if (!_decomposed || part == none)
    return std::vector<unsigned int>();
  return std::vector<unsigned int>(_partList.begin() + _partStart[part], _partList.begin() + _partStart[part + 1]);
}

// Equations and variables are printed from 1, each by its index in the whole system.
void QNTEPDecomposerImp::traceLists(unsigned int const* vertices, unsigned int count, char const* title) const {
  unsigned int equations = 0;
  for (unsigned int i = 0; i < count; ++i)
    equations += isEquation(vertices[i]) ? 1 : 0;
  *pStream << title << " (" << equations << "x" << count - equations << " " << kindOf(equations, count - equations)
           << ") :" << std::endl;
  *pStream << "    Equations : ";
  for (unsigned int i = 0; i < count; ++i)
    if (isEquation(vertices[i]))
      *pStream << vertices[i] + 1 << ", ";
  *pStream << std::endl << "    Variables : ";
  for (unsigned int i = 0; i < count; ++i)
    if (!isEquation(vertices[i]))
      *pStream << vertices[i] - _m + 1 << ", ";
  *pStream << std::endl;
}

void QNTEPDecomposerImp::traceDecomposition() const {
  *pStream << "----====Decomposition on parts(O-W-U)====----" << std::endl;
  for (unsigned int p = 0; p < _partCount; ++p) {
    // Room enough for the text and the ten digits of a 32-bit number.
    char title[32];
    std::snprintf(title, sizeof title, "Part %u", p + 1);
    traceLists(&_partList[_partStart[p]], partVertexCount(p), title);
  }
  *pStream << "----====Decomposition on subsystems====----" << std::endl;
  *pStream << "  Well first subsystem : " << _firstWell << std::endl;
  *pStream << "  Under first subsystem : " << _firstUnder << std::endl;
  *pStream << "  Total subsystems : " << _subCount << std::endl;
  for (unsigned int k = 0; k < _subCount; ++k) {
    char title[32];
    std::snprintf(title, sizeof title, "SubSysytem %u", k + 1);
    traceLists(&_subList[_subStart[k]], _subStart[k + 1] - _subStart[k], title);
  }
}
