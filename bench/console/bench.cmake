# quor_bench(<name> SOURCES <files relative to this folder> LIBS <libraries>)
quor_bench(bench_console SOURCES bench_console.cpp LIBS quor_console quor_gendb)
quor_bench(bench_consolepages SOURCES bench_consolepages.cpp LIBS quor_console quor_gendb)
