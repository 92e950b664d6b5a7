# Tests of this area: quor_test(<name> SOURCES <files relative to this folder> LIBS <libraries>)

# A stand-in engine that records what the bridge passes it.
add_library(tst_fakefrh MODULE ${QUOR_TEST_DIR}/fakefrh.cpp)
target_include_directories(tst_fakefrh PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(tst_fakefrh PROPERTIES CXX_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

quor_test(tst_reportbridge SOURCES tst_reportbridge.cpp LIBS quor_report_bridge)
target_compile_definitions(tst_reportbridge PRIVATE FAKE_FRH_PATH="$<TARGET_FILE:tst_fakefrh>")
add_dependencies(tst_reportbridge tst_fakefrh)

quor_test(tst_reportengine SOURCES tst_reportengine.cpp LIBS quor_reports quor_report_bridge)

# The engine's inner parts (template reader, value pictures, query data sets).
quor_test(tst_engineparts SOURCES tst_engineparts.cpp LIBS quor_report_core)

# Layout of prepared pages (growing text, groups across pages, expressions) and exports.
foreach(name tst_reportlayout tst_reportformulas tst_reportexports tst_reportimages)
    quor_test(${name} SOURCES ${name}.cpp layoutfixture.h LIBS quor_report_core)
endforeach()

# The visual designer's document model and its undo commands, without a window.
quor_test(tst_designmodel SOURCES tst_designmodel.cpp LIBS quor_report_core)
target_sources(tst_designmodel PRIVATE
    ${PROJECT_SOURCE_DIR}/report_engine/engine/templatedocument.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/geometrycommand.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/propertycommand.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/addobjectcommand.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/deleteobjectcommand.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/textcommand.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/addbandcommand.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/designgrid.cpp)
