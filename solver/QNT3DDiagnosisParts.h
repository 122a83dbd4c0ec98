#ifndef QNT3DDIAGNOSISPARTS_H
#define QNT3DDIAGNOSISPARTS_H

#include <vector>

class QNT3DDecomposer;
class QNT3DGeometryCM;

// The parts of a diagnosis, prepared to be judged one by one as the solve meets them. A part
// that shares a rigid set with another sees that set move freely; the parts are therefore
// taken from those holding a fixed set outward, and a shared set that an earlier part found
// well-defined stands still in the later one, as the solve holds it there. A part holds only
// the objects its constraints use: the other members of its bodies are added, so that a body
// that turns about its one constrained point is seen to move its other members.
class QNT3DDiagnosisParts {
public:
  // The decomposer's parts of `whole` (or `whole` alone, without a decomposer); they must
  // outlive this object.
  QNT3DDiagnosisParts(QNT3DDecomposer const* decomposer, std::vector<QNT3DGeometryCM*> const& parts,
                      QNT3DGeometryCM const& whole);

  // Part indices in the order to judge them.
  std::vector<unsigned int> const& order() const { return order_; }
  // Before part p is judged: the other members of its bodies and its held sets. False when a
  // member cannot be copied.
  bool prepare(unsigned int p);
  // After part p is judged: one state word per object of the part.
  void judged(unsigned int p, std::vector<unsigned int> const& states);
  // Whether rigid set r of part p is shared with a part judged before it. That part's verdict
  // on the set's objects stands: a part that is not held moves as a whole, so it can neither
  // hold the shared set better nor tell which of its objects the earlier part leaves in place.
  bool judgedBefore(unsigned int p, int r) const;

private:
  struct Shared {
    unsigned int rigidSet, otherPart, otherRigidSet;
  };
  void orderFromFixedParts();
  bool addMembers(QNT3DGeometryCM& part);
  void holdSharedSets(unsigned int p);

  QNT3DGeometryCM const& whole_;
  std::vector<QNT3DGeometryCM*> parts_;
  std::vector<std::vector<Shared> > shared_;  // by part, each record of the decomposer that names it
  std::vector<unsigned int> order_;
  std::vector<unsigned char> judged_;
  std::vector<std::vector<unsigned char> > wellDefinedSets_;  // by part, by its rigid set
  // The whole's objects by rigid set, and the sets whose members a part already took: the
  // first part judged that holds a set judges its members, later ones follow its verdict.
  std::vector<std::vector<unsigned int> > members_;
  std::vector<unsigned char> membersTaken_;
  std::vector<unsigned char> present_;  // scratch, by object of the whole
};

#endif
