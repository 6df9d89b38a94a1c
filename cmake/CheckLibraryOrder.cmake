# Run as a script (cmake -DSOURCE_DIR=... -P CheckLibraryOrder.cmake): fails when a library folder includes a
# header of a library at its own level or above, or when a process-wide game or configuration object is back
# in the sources. The order, lowest first; libraries of one level see none of each other.
set(levels
    "platform"
    "formats"
    "resources"
    "graphics;audio;input"
    "ui"
    "anim"
    "screens"
    "actors"
    "world"
    "checker"
    "app")

set(rank 0)
foreach(level IN LISTS levels)
    foreach(library ${level})
        set(rank_of_${library} ${rank})
    endforeach()
    math(EXPR rank "${rank} + 1")
endforeach()
string(REPLACE ";" "|" all_libraries "${levels}")

set(faults "")
foreach(level IN LISTS levels)
    foreach(library ${level})
        if(NOT IS_DIRECTORY "${SOURCE_DIR}/${library}")
            continue()
        endif()
        file(GLOB_RECURSE sources "${SOURCE_DIR}/${library}/*.h" "${SOURCE_DIR}/${library}/*.cpp"
             "${SOURCE_DIR}/${library}/*.in")
        foreach(source IN LISTS sources)
            file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${all_libraries})/")
            foreach(line IN LISTS includes)
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*" "\\1" included "${line}")
                if(included STREQUAL library)
                    continue()
                endif()
                if(NOT rank_of_${included} LESS rank_of_${library})
                    file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
                    list(APPEND faults "${where}: ${library} includes ${included}, which is not below it")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

# Everything the game, its tools and its tests are built from.
set(code_folders ${levels} tools tests bench fuzz)
foreach(folder ${code_folders})
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" uses REGEX "(^|[^A-Za-z0-9_])The(Game|Config)([^A-Za-z0-9_]|$)")
        if(uses)
            file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
            list(APPEND faults "${where}: names a process-wide game or configuration object")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n" report)
    message(FATAL_ERROR "${report}")
endif()
list(LENGTH levels level_count)
message(STATUS "library order holds over ${level_count} levels")
