# quor_bench(<name> SOURCES <files relative to this folder> LIBS <libraries>)
