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

# The engine's inner parts (template reader, value pictures, query data sets), compiled in.
quor_test(tst_engineparts SOURCES tst_engineparts.cpp LIBS Qt6::Sql)
target_sources(tst_engineparts PRIVATE
    ${PROJECT_SOURCE_DIR}/report_engine/engine/reporttemplate.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/expression.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/formula.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/datasets.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/hostapi.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/textmeasure.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/reportbuilder.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/barcodesymbol.cpp)
target_link_libraries(tst_engineparts PRIVATE ${QUOR_BARCODE_LIBRARIES})

# Layout of prepared pages (growing text, groups across pages, expressions), compiled in.
set(QUOR_ENGINE_PARTS
    ${PROJECT_SOURCE_DIR}/report_engine/engine/reporttemplate.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/expression.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/formula.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/datasets.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/hostapi.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/textmeasure.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/pagerenderer.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/reportbuilder.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/tableexport.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/barcodesymbol.cpp)
foreach(name tst_reportlayout tst_reportformulas tst_reportexports tst_reportimages)
    quor_test(${name} SOURCES ${name}.cpp layoutfixture.h LIBS Qt6::Sql Qt6::Widgets)
    target_sources(${name} PRIVATE ${QUOR_ENGINE_PARTS})
    target_include_directories(${name} PRIVATE ${XLSXWRITER_INCLUDE_DIR})
    target_link_libraries(${name} PRIVATE ${XLSXWRITER_LIBRARY} ${QUOR_BARCODE_LIBRARIES})
endforeach()

# The visual designer's document model and its undo commands, without a window.
quor_test(tst_designmodel SOURCES tst_designmodel.cpp LIBS Qt6::Sql Qt6::Widgets)
target_sources(tst_designmodel PRIVATE ${QUOR_ENGINE_PARTS}
    ${PROJECT_SOURCE_DIR}/report_engine/engine/templatedocument.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/geometrycommand.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/propertycommand.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/addobjectcommand.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/deleteobjectcommand.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/textcommand.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/addbandcommand.cpp
    ${PROJECT_SOURCE_DIR}/report_engine/engine/designgrid.cpp)
target_include_directories(tst_designmodel PRIVATE ${XLSXWRITER_INCLUDE_DIR})
target_link_libraries(tst_designmodel PRIVATE ${XLSXWRITER_LIBRARY} ${QUOR_BARCODE_LIBRARIES})
