# Plants, in a variant's working folder, the trace file names as links to a file of the user's
# before the variant runs: cmake -DFOLDER=<folder> -P PlantTraceLinks.cmake
file(WRITE ${FOLDER}/victim.txt "keep me\n")
file(REMOVE ${FOLDER}/.trace.txt ${FOLDER}/.trace.0000.nb ${FOLDER}/.trace.0001.nb)
file(CREATE_LINK victim.txt ${FOLDER}/.trace.txt SYMBOLIC)
file(CREATE_LINK victim.txt ${FOLDER}/.trace.0000.nb SYMBOLIC)
