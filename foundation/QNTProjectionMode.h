#ifndef QNTPROJECTIONMODE_H
#define QNTPROJECTIONMODE_H

// Which branch of a curved object a help point or an extreme point is on.
enum QNTProjectionMode {
  QNTProjectionNear = 0,
  QNTProjectionFar = 1,
  // Near and far are equally good.
  QNTProjectionEither = 2
};

#endif
