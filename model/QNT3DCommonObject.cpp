/*
 * Constructs and copies the base state of a geometry item, which has index -1 until setIdx gives
 * it a position.
 */
#include "model/QNT3DCommonObject.h"

QNT3DCommonObject::QNT3DCommonObject(QNT3DContextOptions const& options) : index_(-1), options_(options) {}

QNT3DCommonObject::QNT3DCommonObject(QNT3DCommonObject const& other)
    : name_(other.name_), index_(other.index_), options_(other.options_) {}

QNT3DCommonObject::~QNT3DCommonObject() {}
