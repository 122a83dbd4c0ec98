#ifndef VRXSEENMARKS_H
#define VRXSEENMARKS_H

#include <ruby.h>

#include "bridge/VRXKeptValue.h"

// The "Seen" marks of one pre-pass. They live on the host objects, where the creation pass
// reads them; but a request that the host ended with an error leaves its marks there, and
// taken for this request's they would leave objects uncounted and then unmodelled. So a mark
// of the kind requests write counts only once this pass has set it: on an object this pass has
// not marked it reads as absent. Any other value is read as it stands.
class VRXSeenMarks {
public:
  VRXSeenMarks();
  VRXSeenMarks(VRXSeenMarks const&) = delete;
  VRXSeenMarks& operator=(VRXSeenMarks const&) = delete;

  // An edge's mark: false when this pass has not visited it or its curve.
  VALUE edge(VALUE edge);
  // A vertex's mark: Integer 0 when this pass has not marked it.
  VALUE vertex(VALUE vertex);
  void mark(VALUE entity, VALUE value);

private:
  // The mark this pass set, else the host's value unless it is one a request writes (left
  // behind by an earlier request), which reads as unseen.
  VALUE read(VALUE entity, VALUE unseen, bool (*written)(VALUE));

  // The marked host objects by identity, each with the mark it was given.
  VRXKeptValue marked_;
};

#endif
