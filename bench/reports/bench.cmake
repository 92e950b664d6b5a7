# quor_bench(<name> SOURCES <files relative to this folder> LIBS <libraries>)
quor_bench(bench_reportpdf SOURCES bench_reportpdf.cpp LIBS quor_reports)
quor_bench(bench_letters SOURCES bench_letters.cpp LIBS quor_reports)
