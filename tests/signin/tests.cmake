# Tests of this area: quor_test(<name> SOURCES <files relative to this folder> LIBS <libraries>)
