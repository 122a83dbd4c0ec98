# What `cmake --install` puts under the prefix (every destination is relative to it):
#   lib/libqntcore.a, lib/cmake/QNT/ (find_package(QNT) gives QNT::qntcore),
#   include/ the solver's public interface, flat, so that a journal compiles with -I<prefix>/include,
#   lib/site_ruby/ the two bundles (their rules are in bridge/ and dialogs/).
install(TARGETS qntcore EXPORT QNTTargets ARCHIVE DESTINATION lib)

# The interface headers and, transitively, what they include: they include only each other.
install(FILES ${CMAKE_SOURCE_DIR}/context/QNT3DPublicAPIExt.h ${CMAKE_SOURCE_DIR}/context/QNT3DObjects.h
        DESTINATION include)

install(EXPORT QNTTargets NAMESPACE QNT:: DESTINATION lib/cmake/QNT)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/QNTConfig.cmake DESTINATION lib/cmake/QNT)

# The prefix is known only when installing (cmake --install --prefix may change it).
install(CODE "message(STATUS \"Ruby bundles: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QNT_RUBY_INSTALL_DIR} (ruby -I that folder, or RUBYLIB, for require \\\"vrxskp\\\" and require \\\"vrxskp_gui\\\")\")")
