# quor_bench(<name> SOURCES <files relative to this folder> LIBS <libraries>)
quor_bench(bench_prepayroll SOURCES bench_prepayroll.cpp LIBS quor_prepayroll quor_gendb Qt6::Sql)
