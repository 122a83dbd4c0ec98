# Installs the build into a fresh prefix in a temporary folder and uses the installed tree from
# there, as another project would:
#   - every installed file is under the prefix, and the install names the Ruby bundles' folder;
#   - both bundles load from that folder with ruby -I;
#   - a request solved by the installed bundle with the journal on writes one journal, which
#     compiles with -I<prefix>/include and libqntcore.a alone, and whose replay writes the same
#     journal again;
#   - the installed dialog bundle opens a real dialog from its installed resources (under Xvfb);
#   - a CMake project builds against find_package(QNT) and solves through QNT::qntcore.
# Arguments: BUILD, SOURCE, CXX, RUBY, XVFB_RUN, ROBOT_DIR (the dialog test robot's folder),
# GENERATOR, MAKE_PROGRAM.
# The folder is removed when every check passed and kept for a look otherwise.
set(tmp "$ENV{TMPDIR}")
if(NOT IS_DIRECTORY "${tmp}")
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 10 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 tag)
file(REAL_PATH "${tmp}" tmp)
set(T ${tmp}/qnt-install-${tag})
file(MAKE_DIRECTORY ${T})
set(P ${T}/prefix)
set(RUBY_DIR ${P}/lib/site_ruby)

function(fail what)
  message(FATAL_ERROR "${what} (the folder is kept: ${T})")
endfunction()

# run(<folder> <what> <command...>): runs the command there; its output lands in `output`.
function(run folder what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${folder} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

function(expect_in text wanted what)
  string(FIND "${text}" "${wanted}" at)
  if(at EQUAL -1)
    fail("${what}: no \"${wanted}\" in:\n${text}")
  endif()
endfunction()

# The install: all under the prefix, the bundles' folder named.
run(${T} "cmake --install" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${P})
expect_in("${output}" "Ruby bundles: ${RUBY_DIR} " "the install's output")
file(STRINGS ${BUILD}/install_manifest.txt installed)
foreach(file IN LISTS installed)
  string(FIND "${file}" "${P}/" at)
  if(NOT at EQUAL 0)
    fail("installed outside the prefix: ${file}")
  endif()
endforeach()
file(GLOB resources RELATIVE ${SOURCE}/dialogs/resources ${SOURCE}/dialogs/resources/*.xib)
set(expected lib/libqntcore.a include/QNT3DPublicAPIExt.h include/QNT3DObjects.h
             lib/cmake/QNT/QNTConfig.cmake lib/site_ruby/vrxskp.so lib/site_ruby/vrxskp_gui.so)
foreach(resource IN LISTS resources)
  list(APPEND expected lib/site_ruby/vrxskp_gui.bundle/Resources/${resource})
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${P}/${file})
    fail("not installed: ${file}")
  endif()
endforeach()

# Both bundles are found by require in the installed folder.
run(${T} "loading the installed bundles" ${RUBY} -I ${RUBY_DIR} -r vrxskp -r vrxskp_gui
    -e "puts $LOADED_FEATURES.grep(/vrxskp/)")
expect_in("${output}" "${RUBY_DIR}/vrxskp.so\n" "the loaded bundles")
expect_in("${output}" "${RUBY_DIR}/vrxskp_gui.so\n" "the loaded bundles")

# A request through the installed solver bundle with the journal on.
file(MAKE_DIRECTORY ${T}/journal)
run(${T} "the example request with the journal on"
    ${CMAKE_COMMAND} -E env --unset=VRX_INFO QNT3D_SCR=true TEMP=${T}/journal VRXSKP_DIR=${RUBY_DIR}
    ${RUBY} ${SOURCE}/scripts/solve-example)
expect_in("${output}" "status: 0 QNT3D_OK\n" "the example request")
file(GLOB journals RELATIVE ${T}/journal ${T}/journal/*)
if(NOT journals STREQUAL "qnt3d_scr0.cpp")
  fail("the request should write the one journal qnt3d_scr0.cpp; it wrote: ${journals}")
endif()

# The journal compiles against the installed tree alone; its replay journals the same calls.
run(${T} "compiling the journal" ${CXX} -std=c++17 -I${P}/include ${T}/journal/qnt3d_scr0.cpp
    ${P}/lib/libqntcore.a -o ${T}/replay)
file(MAKE_DIRECTORY ${T}/replayed)
run(${T}/replayed "the replay" ${CMAKE_COMMAND} -E env QNT3D_SCR=true TEMP=${T}/replayed ${T}/replay)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${T}/replayed/qnt3d_scr0.cpp ${T}/journal/qnt3d_scr0.cpp
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  fail("the replay's journal differs from the journal it replays")
endif()

# A real dialog of the installed dialog bundle, its interface loaded from the installed resources.
run(${T} "a dialog of the installed bundle"
    timeout -k 5 120 ${XVFB_RUN} -a -s "-screen 0 800x600x24"
    ${RUBY} -I ${RUBY_DIR} -I ${ROBOT_DIR} ${SOURCE}/tests/install/installed_dialog.rb)
expect_in("${output}" "${RUBY_DIR}/vrxskp_gui.so\n" "the dialog's bundle")
expect_in("${output}" "window: Varimet has a problem\nlabel: No space is left on the disk\nbutton: Okay"
          "the installed bundle's error dialog")

# Another CMake project: find_package(QNT) from the prefix, linked to QNT::qntcore, and run.
run(${T} "configuring a project with find_package(QNT)"
    ${CMAKE_COMMAND} -S ${SOURCE}/tests/install/consumer -B ${T}/consumer -G "${GENERATOR}"
    -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${P})
file(STRINGS ${T}/consumer/CMakeCache.txt found REGEX "^QNT_DIR:")
if(NOT found STREQUAL "QNT_DIR:PATH=${P}/lib/cmake/QNT")
  fail("find_package(QNT) should find the package in the prefix; it found: ${found}")
endif()
run(${T} "building the project" ${CMAKE_COMMAND} --build ${T}/consumer)
run(${T} "the project's program" ${T}/consumer/qnt_consumer)
expect_in("${output}" "apply 0, distance 2.0000" "the project's program")

file(REMOVE_RECURSE ${T})
