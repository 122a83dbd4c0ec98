#ifndef QNT3DCONSTRAINTCREATORS_H
#define QNT3DCONSTRAINTCREATORS_H

#include <cstddef>

#include "model/QNT3DGeomConstraint.h"

// The creation table of one layer's constraint factory: one row per type code, in code
// order, naming the function that creates the code's class, or null while the class is not
// part of the build. A class joins its factory by giving its row plain<Class> (constructor
// from the options) or valued<Class> (options and a value, started at 0.0). A creator makes
// the constraint in the room of the geometry that is to own it, when given one.
template <class Layer>
class QNT3DConstraintCreators {
public:
  typedef Layer* (*Creator)(QNT3DContextOptions const& options, QNTGeometryBytes* room);

  struct Row {
    QNT3DGeomConstraint::ConstraintType type;
    Creator create;
  };

  template <class Class>
  static Layer* plain(QNT3DContextOptions const& options, QNTGeometryBytes* room) {
    return QNT3DGeomConstraint::makeInOrNew<Class>(room, options);
  }

  // The dimensional classes start at 0.0; the caller sets the value.
  template <class Class>
  static Layer* valued(QNT3DContextOptions const& options, QNTGeometryBytes* room) {
    return QNT3DGeomConstraint::makeInOrNew<Class>(room, options, 0.0);
  }

  template <std::size_t N>
  static constexpr bool rowsFollowCodes(Row const (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i)
      if (rows[i].type != rows[0].type + static_cast<int>(i)) return false;
    return true;
  }

  // Null for a code outside the table and for a row without creator.
  template <std::size_t N>
  static Layer* create(Row const (&rows)[N], QNT3DGeomConstraint::ConstraintType type,
                       QNT3DContextOptions const& options, QNTGeometryBytes* room = nullptr) {
    long row = static_cast<long>(type) - static_cast<long>(rows[0].type);
    if (row < 0 || row >= static_cast<long>(N) || rows[row].create == nullptr) return nullptr;
    return rows[row].create(options, room);
  }

  // The class of the code that the name has in a layer's name table; null for a name not there.
  template <std::size_t N>
  static Layer* create(Row const (&rows)[N], QNT3DGeomConstraint::ConSType const* names, QNTString const& name,
                       QNT3DContextOptions const& options) {
    QNT3DGeomConstraint::ConSType const* found = QNT3DGeomConstraint::findConSType(names, name);
    return found != nullptr ? create(rows, found->type, options) : nullptr;
  }
};

#endif
