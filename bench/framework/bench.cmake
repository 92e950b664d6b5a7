# quor_bench(<name> SOURCES <files relative to this folder> LIBS <libraries>)
quor_bench(bench_arraybrowse SOURCES bench_arraybrowse.cpp LIBS quor_framework)
