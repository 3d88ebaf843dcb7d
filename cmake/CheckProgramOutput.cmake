# Checks the program's streams as a player or a script sees them: a --json run prints JSON lines
# only on stdout (the log goes to stderr), the log shows warnings and errors unless --verbose,
# --version prints the version, a --content-dir that is not a directory is refused with exit code 2,
# and so is a second game on a data folder that one already uses. Run by ctest as the test
# "ProgramOutput" (cmake -DSWARM=<program> -DWORK=<scratch dir> -P CheckProgramOutput.cmake).

if(NOT SWARM OR NOT WORK)
  message(FATAL_ERROR "CheckProgramOutput: pass -DSWARM=<program> -DWORK=<scratch dir>")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failures 0)

macro(fail text)
  message("FAIL: ${text}")
  math(EXPR failures "${failures} + 1")
endmacro()

macro(run name)
  execute_process(COMMAND "${SWARM}" ${ARGN} RESULT_VARIABLE ${name}_rc
                  OUTPUT_VARIABLE ${name}_out ERROR_VARIABLE ${name}_err)
endmacro()

# A --json run: every line of stdout is a JSON object.
run(json --headless --levels 1 --bot idle --json --verbose --data-dir "${WORK}/json")
if(NOT json_rc EQUAL 0)
  fail("--json run exited ${json_rc}: ${json_err}")
endif()
string(REPLACE ";" "\\;" lines "${json_out}")
string(REPLACE "\n" ";" lines "${lines}")
set(objects 0)
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  string(JSON type ERROR_VARIABLE error TYPE "${line}")
  if(error OR NOT type STREQUAL "OBJECT")
    fail("a --json run printed a line that is not a JSON object: ${line}")
  else()
    math(EXPR objects "${objects} + 1")
  endif()
endforeach()
if(NOT objects EQUAL 2)
  fail("a --json run of one level printed ${objects} JSON lines, not the level and the summary")
endif()
if(NOT json_err MATCHES "Kit initialised")
  fail("--verbose: the info lines are not on stderr: ${json_err}")
endif()

# The log's level: warnings and errors only, unless --verbose.
run(quiet --headless --frames 60 --data-dir "${WORK}/quiet")
if(NOT quiet_rc EQUAL 0 OR NOT quiet_out MATCHES "^frames 60 ")
  fail("a headless run of 60 frames exited ${quiet_rc} with: ${quiet_out}${quiet_err}")
endif()
if(quiet_err MATCHES "\\[info\\]")
  fail("without --verbose the log shows info lines: ${quiet_err}")
endif()

# --version: the version on stdout, exit code 0.
run(version --version)
if(NOT version_rc EQUAL 0 OR NOT version_out MATCHES "^swarm [0-9]+\\.[0-9]+\\.[0-9]+")
  fail("--version exited ${version_rc} with: ${version_out}${version_err}")
endif()

# A --content-dir that is missing or a file: one line naming it, exit code 2.
file(WRITE "${WORK}/a-file" "")
foreach(dir "${WORK}/missing" "${WORK}/a-file")
  run(bad --content-dir "${dir}" --headless --frames 1 --data-dir "${WORK}/bad")
  if(NOT bad_rc EQUAL 2 OR NOT bad_err MATCHES "--content-dir")
    fail("--content-dir ${dir} exited ${bad_rc} with: ${bad_err}")
  endif()
endforeach()

# Two games on one data folder: the second is refused at start with exit code 2 and told why; the
# folder's lock is held here by flock(1) while the program starts.
find_program(FLOCK flock)
if(FLOCK)
  file(MAKE_DIRECTORY "${WORK}/held")
  execute_process(COMMAND "${FLOCK}" "${WORK}/held/swarm.lock" "${SWARM}" --headless --frames 1 --data-dir "${WORK}/held"
                  RESULT_VARIABLE held_rc OUTPUT_VARIABLE held_out ERROR_VARIABLE held_err)
  if(NOT held_rc EQUAL 2 OR NOT held_err MATCHES "another Swarm is using the data folder")
    fail("a second game on a held data folder exited ${held_rc} with: ${held_err}")
  endif()
  run(free --headless --frames 1 --data-dir "${WORK}/held")
  if(NOT free_rc EQUAL 0)
    fail("the data folder stayed locked after its holder ended: ${free_err}")
  endif()
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) of the program's output failed")
endif()
