# find_package(QNT): the solver core as the imported static library QNT::qntcore, with the
# public interface headers (QNT3DPublicAPIExt.h, QNT3DObjects.h) on its include path.
include(${CMAKE_CURRENT_LIST_DIR}/QNTTargets.cmake)
