#ifndef QNT3DDOFRREQDATA_H
#define QNT3DDOFRREQDATA_H

class QNT3DCMRigidSets;
class QNT3DDOFRRContext;
class QNT3DDOFRRContexts;
class QNT3DEquation;
class QNT3DEquations;
class QNT3DTolerances;

// The state of one generation of the reduced model's black-box equations, handed to every
// constraint: where equations and contexts go, the model's variables with their bounds and
// periods, the scale coefficients, the procedure of the next equation and the counters.
class QNT3DDOFRREqData {
public:
  // The procedure type of the reduced model's black-box equations.
  typedef int (*EvalProc)(void* context, unsigned int id, unsigned int n, double* x, double* out, int mode);

  QNT3DDOFRREqData(QNT3DEquations& equations, QNT3DCMRigidSets const& rigidSets);
  QNT3DDOFRREqData(QNT3DDOFRREqData const&) = delete;
  QNT3DDOFRREqData& operator=(QNT3DDOFRREqData const&) = delete;

  void setEvalProc(EvalProc proc) { evalProc_ = proc; }
  void setContexts(QNT3DDOFRRContexts* contexts) { contexts_ = contexts; }
  // A low and a high bound per variable.
  void setBounds(double const* bounds) { bounds_ = bounds; }
  void setPeriod(double const* period) { period_ = period; }
  void setVars(unsigned int const* vars, int nbVars) {
    vars_ = vars;
    nbVars_ = nbVars;
  }
  void setCoefLin(double coef) { coefLin_ = coef; }
  void setCoefAng(double coef) { coefAng_ = coef; }
  void setCoord(unsigned int coord) { coord_ = coord; }
  void setDomainDim(unsigned int n) { domainDim_ = n; }
  void setCodomainDim(unsigned int n) { codomainDim_ = n; }
  void setWBvar(int var) { WBvar_ = var; }
  void setEqIndex(int index) { eqIndex_ = index; }
  void setEqShift(int shift) { eqShift_ = shift; }
  void setForDiffMUC(unsigned char forDiffMUC) { forDiffMUC_ = forDiffMUC; }
  // Indexed by equation index; the caller keeps it large enough.
  void setConForEquationArray(int* constraints) { conForEquation_ = constraints; }
  void setConIdx(int index) { conIdx_ = index; }
  void setIdxBBparams(unsigned int idx) { idxBBparams_ = idx; }
  void setNbBBparams(unsigned int n) { nbBBparams_ = n; }

  EvalProc evalProc() const { return evalProc_; }
  QNT3DEquations& equations() const { return equations_; }
  QNT3DCMRigidSets const& rigidSets() const { return rigidSets_; }
  QNT3DDOFRRContexts* contexts() const { return contexts_; }
  double const* bounds() const { return bounds_; }
  double const* period() const { return period_; }
  unsigned int const* vars() const { return vars_; }
  int nbVars() const { return nbVars_; }
  double coefLin() const { return coefLin_; }
  double coefAng() const { return coefAng_; }
  unsigned int coord() const { return coord_; }
  unsigned int domainDim() const { return domainDim_; }
  unsigned int codomainDim() const { return codomainDim_; }
  int WBvar() const { return WBvar_; }
  int eqIndex() const { return eqIndex_; }
  int eqShift() const { return eqShift_; }
  bool isForDiffMUC() const { return forDiffMUC_ != 0; }
  int conIdx() const { return conIdx_; }
  unsigned int idxBBparams() const { return idxBBparams_; }
  unsigned int nbBBparams() const { return nbBBparams_; }
  QNT3DTolerances const& tolerances() const;

  void eqIndexIncrement() { ++eqIndex_; }
  void eqShiftIncrement() { ++eqShift_; }
  // Appends a copy; false without contexts or when the append fails.
  bool addContext(QNT3DDOFRRContext const& context);
  // False without the array.
  bool setConForEquationItem(unsigned int eq, int con);
  // The equation system takes the equation.
  bool addNewCMEquation(QNT3DEquation* equation);

private:
  EvalProc evalProc_ = nullptr;
  QNT3DEquations& equations_;
  QNT3DCMRigidSets const& rigidSets_;
  QNT3DDOFRRContexts* contexts_ = nullptr;
  double const* bounds_ = nullptr;
  double const* period_ = nullptr;
  int nbVars_ = 0;
  unsigned int const* vars_ = nullptr;
  double coefLin_ = 0.0;
  double coefAng_ = 0.0;
  unsigned int coord_ = 0;
  unsigned int domainDim_ = 0;
  unsigned int codomainDim_ = 0;
  int WBvar_ = -1;
  int eqIndex_ = 0;
  int eqShift_ = 0;
  unsigned char forDiffMUC_ = 0;
  int* conForEquation_ = nullptr;
  int conIdx_ = 0;
  unsigned int idxBBparams_ = 0;
  unsigned int nbBBparams_ = 0;
};

#endif
