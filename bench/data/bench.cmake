quor_bench(bench_recordset SOURCES bench_recordset.cpp LIBS quor_data SQLite::SQLite3)
