#ifndef QNT3DDOFRRCONTEXT_H
#define QNT3DDOFRRCONTEXT_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"

class QNT3DBlackBox;
class QNT3DCMRigidSets;
class QNT3DEquation;
class QNT3DTransformation;

// What one black-box equation of the reduced model knows of its constraint: the geometry in the
// local frames of the constraint's rigid sets, the target values, the scale and the rigid sets
// involved. Its evaluation procedure reads nothing else besides the rigid-set table and x.
// The context owns its auxiliary equations; every other pointer is borrowed.
class QNT3DDOFRRContext {
public:
  static unsigned int const nbEquations = 18;
  static unsigned int const nbSlots = 2;

  QNT3DDOFRRContext();
  // Contexts are default-built and then assigned; a copy would share the owned equations.
  QNT3DDOFRRContext(QNT3DDOFRRContext const&) = delete;
  // Copies every field and gives this context clones of the other's equations.
  QNT3DDOFRRContext& operator=(QNT3DDOFRRContext const& other);
  ~QNT3DDOFRRContext();

  void setPoint1(Math3Point const& p) { store(point1_[0], p); }
  void setPoint1(Math3Point const& p, Math3Vector const& v) { store(point1_, p, v); }
  void setPoint2(Math3Point const& p) { store(point2_[0], p); }
  void setPoint2(Math3Point const& p, Math3Vector const& v) { store(point2_, p, v); }
  void setPlane1(Math3Point const& p, Math3Vector const& v) { store(plane1_, p, v); }
  void setPlane2(Math3Point const& p, Math3Vector const& v) { store(plane2_, p, v); }
  void setLine1(Math3Point const& p, Math3Vector const& v) { store(line1_, p, v); }
  void setLine2(Math3Point const& p, Math3Vector const& v) { store(line2_, p, v); }
  void setNorm1(Math3Vector const& v) { store(norm1_, v); }
  void setNorm2(Math3Vector const& v) { store(norm2_, v); }
  void setNorm3(Math3Vector const& v) { store(norm3_, v); }
  void setCoord(unsigned int coord) { coord_ = coord; }
  void setDist(double dist) { dist_ = dist; }
  void setDist2(double dist2) { dist2_ = dist2; }
  void setSign(double sign) { sign_ = sign; }
  void setCos(double value) { cos_ = value; }
  void setSin(double value) { sin_ = value; }
  void setMultiplier(double multiplier) { multiplier_ = multiplier; }
  void setWBvar(int var) { WBvar_ = var; }
  void setDomainDim(unsigned int n) { domainDim_ = n; }
  void setCodomainDim(unsigned int n) { codomainDim_ = n; }
  void setNumBBparams(unsigned int n) { numBBparams_ = n; }
  void setIdxBBparams(unsigned int idx) { idxBBparams_ = idx; }
  void setRigidSets(QNT3DCMRigidSets const* rigidSets) { rigidSets_ = rigidSets; }
  void setRS(unsigned int rs0, unsigned int rs1, unsigned int rs2);
  // Slots 0 and 1; any other slot is ignored.
  void setBBox(unsigned int i, QNT3DBlackBox const* box);
  void setTransfo(unsigned int i, QNT3DTransformation const* transformation);
  // Slots 0 to 17: the context takes the equation (an earlier one in the slot stays the caller's).
  bool setEquation(unsigned int i, QNT3DEquation* equation);

  double const* point1P() const { return point1_[0]; }
  double const* point1V() const { return point1_[1]; }
  double const* point2P() const { return point2_[0]; }
  double const* point2V() const { return point2_[1]; }
  double const* plane1P() const { return plane1_[0]; }
  double const* plane1V() const { return plane1_[1]; }
  double const* plane2P() const { return plane2_[0]; }
  double const* plane2V() const { return plane2_[1]; }
  double const* line1P() const { return line1_[0]; }
  double const* line1V() const { return line1_[1]; }
  double const* line2P() const { return line2_[0]; }
  double const* line2V() const { return line2_[1]; }
  double const* norm1() const { return norm1_; }
  double const* norm2() const { return norm2_; }
  double const* norm3() const { return norm3_; }
  unsigned int coord() const { return coord_; }
  double dist() const { return dist_; }
  double dist2() const { return dist2_; }
  double sign() const { return sign_; }
  double cos() const { return cos_; }
  double sin() const { return sin_; }
  double multiplier() const { return multiplier_; }
  QNT3DCMRigidSets const* rigidSets() const { return rigidSets_; }
  unsigned int RS0() const { return RS_[0]; }
  unsigned int RS1() const { return RS_[1]; }
  unsigned int RS2() const { return RS_[2]; }
  unsigned int domainDim() const { return domainDim_; }
  unsigned int codomainDim() const { return codomainDim_; }
  int WBvar() const { return WBvar_; }
  unsigned int numBBparams() const { return numBBparams_; }
  unsigned int idxBBparams() const { return idxBBparams_; }
  // Null outside the slots.
  QNT3DBlackBox const* blackBox(unsigned int i) const { return i < nbSlots ? blackBoxes_[i] : nullptr; }
  QNT3DTransformation const* transfo(unsigned int i) const { return i < nbSlots ? transformations_[i] : nullptr; }
  QNT3DEquation* equation(unsigned int i) const { return i < nbEquations ? equations_[i] : nullptr; }

private:
  static void store(double* target, Math3Point const& p);
  static void store(double* target, Math3Vector const& v);
  static void store(double (*target)[3], Math3Point const& p, Math3Vector const& v);
  void deleteEquations();

  QNT3DCMRigidSets const* rigidSets_;
  double point1_[2][3];
  double point2_[2][3];
  double plane1_[2][3];
  double plane2_[2][3];
  double line1_[2][3];
  double line2_[2][3];
  unsigned int coord_;
  double dist2_;
  double dist_;
  double norm1_[3];
  double norm2_[3];
  double norm3_[3];
  double sign_;
  double cos_;
  double sin_;
  double multiplier_;
  unsigned int RS_[3];
  unsigned int domainDim_;
  unsigned int codomainDim_;
  int WBvar_;
  unsigned int numBBparams_;
  unsigned int idxBBparams_;
  QNT3DBlackBox const* blackBoxes_[nbSlots];
  QNT3DEquation* equations_[nbEquations];
  QNT3DTransformation const* transformations_[nbSlots];
};

#endif
