/*
 * Sums other equations with a weight on each, answering evaluation, derivative and conversion
 * requests by asking the terms and combining their weighted answers. The form owns its terms:
 * AddEquationTerm stores a clone, adopt takes over a pointer, and RemoveAllTerms deletes them. The
 * first count entries are used without a null test, so adopt must get a non-null equation. Mapped
 * cloning, quadratic conversion and substitution can fail on a single term; they then return null
 * and leave this form as it was.
 */
#include "equations/QNTEPLinearFormEquation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPResizeTermArray.h"
#include "equations/nbstream.h"

namespace {

// A term equation may live in a larger space than the form; scratch arrays take the larger.
unsigned int scratchSize(QNTEPEquation const& form, QNTEPEquation const& term) {
  return std::max(form.GetNumberOfVariables(), term.GetNumberOfVariables());
}

// The caller owns the result and scales it in place, so a quadratic is cloned, not passed through.
// When the flag or the cast fails, the general conversion decides and may give null.
QNTEPQuadraticEquation* quadraticCopy(QNTEPEquation const& equation) {
  if (equation.IsQuadratic())
    if (QNTEPQuadraticEquation const* quadratic = dynamic_cast<QNTEPQuadraticEquation const*>(&equation))
      return quadratic->CloneQuadratic();
  return equation.ConvertToQuadratic();
}

}  // namespace

QNTEPLinearFormEquation::QNTEPLinearFormEquation(unsigned int numberOfVariables)
    : QNTEPEquation(numberOfVariables), terms(new term[10]), capacity(10), count(0) {}

QNTEPLinearFormEquation::QNTEPLinearFormEquation(QNTEPLinearFormEquation const& other)
    : QNTEPEquation(other), terms(new term[other.capacity]), capacity(other.capacity), count(other.count) {
  for (unsigned int k = 0; k < count; ++k) {
    terms[k].coeff = other.terms[k].coeff;
    terms[k].equation = other.terms[k].equation->Clone();
  }
}

QNTEPLinearFormEquation::~QNTEPLinearFormEquation() {
  RemoveAllTerms();
  delete[] terms;
}

QNTEPLinearFormEquation* QNTEPLinearFormEquation::CloneLinearForm() const { return new QNTEPLinearFormEquation(*this); }

QNTEPLinearFormEquation* QNTEPLinearFormEquation::CloneLinearForm(unsigned int n, unsigned int const* map,
                                                                  unsigned char const* fixed, double const* values) const {
  // The smart pointer frees the partly filled copy when a term cannot be mapped.
  std::unique_ptr<QNTEPLinearFormEquation> copy(new QNTEPLinearFormEquation(n));
  for (unsigned int k = 0; k < count; ++k) {
    QNTEPEquation* mapped = terms[k].equation->Clone(n, map, fixed, values);
    if (mapped == nullptr)
      return nullptr;  // a form missing a term would be a different function
    copy->adopt(terms[k].coeff, mapped);
  }
  return copy.release();
}

QNTEPEquation* QNTEPLinearFormEquation::Clone() const { return CloneLinearForm(); }

QNTEPEquation* QNTEPLinearFormEquation::Clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                              double const* values) const {
  return CloneLinearForm(n, map, fixed, values);
}

void QNTEPLinearFormEquation::adopt(double c, QNTEPEquation* equation) {
  // Room grows 10, 20, 40; a capacity of 0 needs its own case because doubling would leave it at
  // 0.
  if (count == capacity)
    Resize(capacity == 0 ? 1 : 2 * capacity);
  terms[count].coeff = c;
  terms[count].equation = equation;
  ++count;
}

void QNTEPLinearFormEquation::AddEquationTerm(double c, QNTEPEquation const* equation) {
  if (equation != nullptr)
    adopt(c, equation->Clone());
}

void QNTEPLinearFormEquation::RemoveAllTerms() {
  for (unsigned int k = 0; k < count; ++k)
    delete terms[k].equation;
  // The array keeps its capacity and can be filled again.
  count = 0;
}

int QNTEPLinearFormEquation::Resize(unsigned int newCapacity) {
  QNTEPResizeTermArray(terms, capacity, count, newCapacity);
  return 0;
}

unsigned int QNTEPLinearFormEquation::GetPresentVariables(unsigned int* variables) const {
  std::vector<unsigned int> found;
  std::vector<unsigned int> scratch;
  for (unsigned int k = 0; k < count; ++k) {
    QNTEPEquation const& g = *terms[k].equation;
    scratch.resize(scratchSize(*this, g));
    unsigned int present = g.GetPresentVariables(scratch.data());
    found.insert(found.end(), scratch.begin(), scratch.begin() + present);
  }
  // Terms can share variables: lists 3, 1 and 1, 5 merge to 1, 3, 5 with a return value of 3. The
  // caller's array needs room for the merged list.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::copy(found.begin(), found.end(), variables);
  return static_cast<unsigned int>(found.size());
}

// A yes does not prove that a term uses the variable; GetPresentVariables collects what the terms
// report.
bool QNTEPLinearFormEquation::IsPresent(unsigned int) const { return true; }

QNTEPQuadraticEquation* QNTEPLinearFormEquation::ConvertToQuadratic() const {
  std::unique_ptr<QNTEPQuadraticEquation> result(new QNTEPQuadraticEquation(GetNumberOfVariables()));
  for (unsigned int k = 0; k < count; ++k) {
    std::unique_ptr<QNTEPQuadraticEquation> part(quadraticCopy(*terms[k].equation));
    if (!part)
      return nullptr;
    part->MultiplyByScalar(terms[k].coeff);
    result->AddQuadraticEquation(*part);
  }
  return result.release();
}

void QNTEPLinearFormEquation::FixVariable(unsigned int var, double value) {
  for (unsigned int k = 0; k < count; ++k)
    terms[k].equation->FixVariable(var, value);
}

double QNTEPLinearFormEquation::Eval(double const* x) const {
  double sum = 0.0;
  for (unsigned int k = 0; k < count; ++k)
    sum += terms[k].coeff * terms[k].equation->Eval(x);
  return sum;
}

double QNTEPLinearFormEquation::EvalFirstDeriv(unsigned int var, double const* x) const {
  double sum = 0.0;
  for (unsigned int k = 0; k < count; ++k)
    sum += terms[k].coeff * terms[k].equation->EvalFirstDeriv(var, x);
  return sum;
}

void QNTEPLinearFormEquation::EvalGradient(double const* x, double* grad) const {
  unsigned int n = GetNumberOfVariables();
  std::fill(grad, grad + n, 0.0);
  std::vector<double> scratch;
  for (unsigned int k = 0; k < count; ++k) {
    // Each term writes a whole gradient before its weight can be applied, so it needs its own
    // array. In a form of 3 variables, a term of 5 gets 5 entries and the last 2 are not added.
    scratch.assign(scratchSize(*this, *terms[k].equation), 0.0);
    terms[k].equation->EvalGradient(x, scratch.data());
    for (unsigned int i = 0; i < n; ++i)
      grad[i] += terms[k].coeff * scratch[i];
  }
}

QNTEPEquation* QNTEPLinearFormEquation::SubstVariable(unsigned int var, unsigned int by, double a, double b) {
  // Substitute in copies first, so a term that cannot substitute leaves the form as it was.
  std::vector<QNTEPEquation*> substituted(count, nullptr);
  for (unsigned int k = 0; k < count; ++k) {
    QNTEPEquation* copy = terms[k].equation->Clone();
    // The result may be the copy itself, another object or null. Testing against copy deletes it
    // in the last two cases and avoids deleting a result in use.
    QNTEPEquation* result = copy->SubstVariable(var, by, a, b);
    if (result != copy)
      delete copy;
    if (result == nullptr) {
      for (unsigned int j = 0; j < k; ++j)
        delete substituted[j];
      return nullptr;
    }
    substituted[k] = result;
  }
  // Every term has its replacement by now, so the old ones can go.
  for (unsigned int k = 0; k < count; ++k) {
    delete terms[k].equation;
    terms[k].equation = substituted[k];
  }
  return this;
}

QNTEPEquation* QNTEPLinearFormEquation::GetDerivative(unsigned int var) const {
  std::vector<std::pair<double, QNTEPEquation*>> derivatives;
  for (unsigned int k = 0; k < count; ++k)
    if (QNTEPEquation* d = terms[k].equation->GetDerivative(var))
      derivatives.push_back({terms[k].coeff, d});
  // Terms without a derivative are skipped, so null stands for a zero derivative. A single
  // derivative of weight 1 is returned bare, without a form around it.
  if (derivatives.empty())
    return nullptr;
  if (derivatives.size() == 1 && derivatives[0].first == 1.0)
    return derivatives[0].second;
  QNTEPLinearFormEquation* form = new QNTEPLinearFormEquation(GetNumberOfVariables());
  for (auto const& d : derivatives)
    form->adopt(d.first, d.second);
  return form;
}

void QNTEPLinearFormEquation::Write(nbstream& out) const {
  if (count == 0) {
    out << "0";
    return;
  }
  bool written = false;
  for (unsigned int k = 0; k < count; ++k) {
    double c = terms[k].coeff;
    if (c == 0.0)
      continue;  // NaN weights are written
    // The sign is written here and the magnitude below; weights of 1 print no factor. Weights -1
    // and 1 on A and B give " -( A ) + ( B )".
    if (!written)
      out << (c < 0.0 ? " -" : "");
    else
      out << (c > 0.0 ? " + " : " - ");
    written = true;
    double magnitude = std::fabs(c);
    if (magnitude != 1.0)
      out << magnitude << "*";
    out << "( ";
    terms[k].equation->Write(out);
    out << " )";
  }
}
