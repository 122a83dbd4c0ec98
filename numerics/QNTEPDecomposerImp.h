#ifndef QNTEPDECOMPOSERIMP_H
#define QNTEPDECOMPOSERIMP_H

#include <vector>

#include "numerics/QNTEPDecomposer.h"

// Vertices: equations 0 .. m-1, variables m .. m+n-1, then the matching's source and sink.
// Every search is iterative, so the depth of the host's stack does not bound the system size.
class QNTEPDecomposerImp : public QNTEPDecomposer {
public:
  static constexpr unsigned int none = 0xFFFFFFFFu;
  // Mate of an unmatched variable that has been given to a block.
  static constexpr unsigned int givenToBlock = 0xFFFFFFFEu;

  QNTEPDecomposerImp();
  ~QNTEPDecomposerImp() override;

  int SetSystem(QNTEPSystem* system) override;
  int Decompose() override;
  int SetStartPoint(double const* x) override;
  int SetPriorityList(int const* priorities) override;
  int SetRedundantVariables(bool const* redundant) override;
  int GetSolution(double* x) override;
  int GenerateFirstSubSystem(QNTEPSystem*& subsystem, double* start, int* priorities) override;
  int GenerateNextSubSystem(double const* previousSolution, QNTEPSystem*& subsystem, double* start,
                            int* priorities) override;
  int RegenerateSubSystem(QNTEPSystem*& subsystem, double* start, int* priorities) override;
  int CopyToGlobalSolution(double const* solution) override;
  bool IsWellConstrained() const override;

  // Read access for callers that inspect the decomposition.
  unsigned int GetNumberOfSubSystems() const { return _subCount; }
  unsigned int GetFirstWellSubSystem() const { return _firstWell; }
  unsigned int GetFirstUnderSubSystem() const { return _firstUnder; }
  // The vertices of subsystem k in list order (equations below m, variables from m on).
  std::vector<unsigned int> GetSubSystemVertices(unsigned int k) const;
  // The vertices of the over (0), well (1) or under (2) part; empty when the part is.
  std::vector<unsigned int> GetPartVertices(unsigned int kind) const;
  unsigned int GetMate(unsigned int vertex) const { return vertex < _vertexCount ? _mate[vertex] : none; }

private:
  void BuildBipartiteGraphFromSystem();
  void FindMaximalMatching();
  bool buildLayers();
  void Phase();
  void FindOWUParts();
  void listEquationsOfVariables(std::vector<unsigned int>& start, std::vector<unsigned int>& list) const;
  void attachExcludedToParts();
  void FindBicomponents(unsigned int part);
  void ProcessSources(unsigned int part);
  void ProcessSinks(unsigned int part);
  void ProcessRedundant(unsigned int part);
  void AddSubSystemsFromBicomponents();
  void rebuildBlocks(unsigned int part);
  void findRedundantCandidates();
  void traceDecomposition() const;
  void traceLists(unsigned int const* vertices, unsigned int count, char const* title) const;
  int buildSubSystem(unsigned int const* vertices, unsigned int count, QNTEPSystem*& subsystem, double* start,
                     int* priorities, bool header);
  bool isEquation(unsigned int vertex) const { return vertex < _m; }
  bool isMatched(unsigned int vertex) const { return _mate[vertex] < givenToBlock; }
  void addLayeredEdge(unsigned int from, unsigned int to) { _layered[_layeredStart[from] + _layeredFill[from]++] = to; }
  unsigned int partVertexCount(unsigned int part) const { return _partStart[part + 1] - _partStart[part]; }

  QNTEPSystem* _pSystem;
  unsigned int _m;
  unsigned int _n;
  unsigned int _vertexCount;
  unsigned int _edgeCount;
  std::vector<unsigned int> _adjStart;  // per equation, into _adjList (global variable indices)
  std::vector<unsigned int> _adjList;
  std::vector<unsigned int> _mate;

  // Matching.
  std::vector<unsigned int> _level;
  std::vector<unsigned int> _layeredStart;
  std::vector<unsigned int> _layeredFill;
  std::vector<unsigned int> _layered;
  std::vector<unsigned int> _stack;
  std::vector<unsigned char> _alive;

  // Parts: up to three lists; index of the over, well and under part (none when empty).
  std::vector<unsigned int> _partStart;
  std::vector<unsigned int> _partList;
  unsigned int _partCount;
  unsigned int _overPart;
  unsigned int _wellPart;
  unsigned int _underPart;
  std::vector<unsigned int> _partOf;

  // Blocks of the part being processed.
  std::vector<unsigned int> _block;
  std::vector<unsigned int> _blockStart;
  std::vector<unsigned int> _blockList;
  unsigned int _blockCount;
  std::vector<unsigned int> _visit;
  std::vector<unsigned int> _low;
  std::vector<unsigned char> _unvisited;
  std::vector<unsigned char> _onStack;
  std::vector<unsigned int> _tarjanStack;
  std::vector<unsigned int> _callStack;
  std::vector<unsigned int> _edgePosition;

  // Subsystems.
  std::vector<unsigned int> _subStart;
  std::vector<unsigned int> _subList;
  unsigned int _subCount;
  unsigned int _firstWell;
  unsigned int _firstUnder;
  unsigned int _next;
  std::vector<unsigned int> _localToGlobal;
  std::vector<unsigned int> _globalToLocal;
  unsigned int _localCount;
  bool _handedOut;

  // Per variable.
  std::vector<double> _start;
  std::vector<double> _solution;
  std::vector<unsigned char> _known;
  std::vector<int> _priority;

  std::vector<unsigned char> _excluded;
  std::vector<unsigned int> _redundantCandidates;  // excluded equations in visiting order
  bool _redundant;
  bool _decomposed;
  bool _emptySlot;
};

#endif
