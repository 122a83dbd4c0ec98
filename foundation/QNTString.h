/*
 * Implements a string handle whose copies share one record until one of them changes. Appending
 * first obtains a private record through makeOwn, then edits the text there. Default strings share
 * the record behind emptyString, so rep_ points to a record from construction on.
 */
#ifndef QNTSTRING_H
#define QNTSTRING_H

// A one-pointer handle to a shared, reference-counted text that is copied only when a
// shared record is about to change. Counts are plain integers: one thread at a time.
class QNTString {
public:
  QNTString();
  QNTString(QNTString const& other);
  QNTString(char const* text);
  // A count beyond the text pads with NULs: ("ab", 4) has size 4 yet equals "ab".
  QNTString(char const* text, unsigned long count);
  explicit QNTString(unsigned int value);
  explicit QNTString(int value);
  ~QNTString();

  QNTString& operator=(QNTString const& other);
  QNTString& operator=(char const* text);
  QNTString& operator+=(QNTString const& other);
  QNTString& operator+=(char const* text);
  QNTString& operator+=(int value);

  unsigned long size() const { return rep_->length; }
  bool isEmpty() const { return rep_->length == 0; }
  char const* c_str() const { return rep_->text; }

  static QNTString const& emptyString();

private:
  struct Srep {
    Srep(unsigned long count, char const* source);
    ~Srep();
    Srep(Srep const&) = delete;
    Srep& operator=(Srep const&) = delete;

    Srep* getOwnCopy();
    void assign(unsigned long count, char const* source);
    void add(unsigned long count, char const* source);

    char* text;
    unsigned long length;
    // Starts at 1 for the creating handle; the handle that brings it to 0 deletes the record.
    int refs;
  };

  void release();
  // getOwnCopy already gives up this handle's share, so calling release here would count it twice.
  void makeOwn() { rep_ = rep_->getOwnCopy(); }

  Srep* rep_;
};

QNTString operator+(QNTString const& left, QNTString const& right);
QNTString operator+(QNTString const& left, char const* right);
QNTString operator+(char const* left, QNTString const& right);
bool operator==(QNTString const& left, QNTString const& right);
bool operator==(QNTString const& left, char const* right);

#endif
