# Builds the T-SQL checker into OUT (restore and build output stay there, not in the source
# tree). A restore that cannot reach its package source leaves a status the test reports as a
# skip; a build that fails after a good restore is an error.
set(ENV{DOTNET_CLI_TELEMETRY_OPTOUT} 1)
set(ENV{DOTNET_NOLOGO} 1)
set(ENV{DOTNET_SKIP_FIRST_TIME_EXPERIENCE} 1)
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${DOTNET}" restore "${PROJECT}" --artifacts-path "${OUT}"
                RESULT_VARIABLE restored OUTPUT_FILE "${OUT}/restore.log" ERROR_FILE "${OUT}/restore.log")
if(NOT restored EQUAL 0)
    file(WRITE "${OUT}/status" "the package Microsoft.SqlServer.TransactSql.ScriptDom could not be restored (see ${OUT}/restore.log)\n")
    message(WARNING "T-SQL checker not built: restore failed, see ${OUT}/restore.log")
    return()
endif()
execute_process(COMMAND "${DOTNET}" build "${PROJECT}" --no-restore -c Release --artifacts-path "${OUT}"
                RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT built EQUAL 0)
    file(REMOVE "${OUT}/status")
    message(FATAL_ERROR "T-SQL checker build failed:\n${log}")
endif()
file(WRITE "${OUT}/status" "ok\n")
