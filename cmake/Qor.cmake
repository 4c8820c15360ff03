# Helpers shared by every area of the source tree.
#
# Each area of src/ is one or two static libraries: the files directly in the
# area's folder (and its subfolders other than ui/) make qor_<area>, which may
# not use widgets; the files under ui/ make qor_<area>_ui. Tests link only the
# libraries they need, so a half-written file in one area does not stop the
# others from building.

set(QOR_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

function(qor_target_defaults tgt)
  target_compile_options(${tgt} PRIVATE ${QOR_WARNINGS})
  target_include_directories(${tgt} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# The precompiled headers, built once and reused by every library and test.
# Object libraries: they carry the header and link into nothing.
add_library(qor_pch_engine OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(qor_pch_engine PUBLIC Qt6::Core Qt6::Gui Qt6::Sql)
qor_target_defaults(qor_pch_engine)
target_precompile_headers(qor_pch_engine PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_engine.h)
add_library(qor_pch_ui OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(qor_pch_ui PUBLIC Qt6::Core Qt6::Gui Qt6::Sql Qt6::Widgets)
qor_target_defaults(qor_pch_ui)
target_precompile_headers(qor_pch_ui PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_ui.h)


# qor_area(<name> [DEPS libs...] [UI_DEPS libs...])
function(qor_area name)
  cmake_parse_arguments(A "" "" "DEPS;UI_DEPS" ${ARGN})
  file(GLOB_RECURSE all_src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(engine_src "")
  set(ui_src "")
  # Subfolders with a CMakeLists.txt of their own are areas of their own.
  file(GLOB_RECURSE sub_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(own_dirs "")
  foreach(l ${sub_lists})
    get_filename_component(d ${l} DIRECTORY)
    list(APPEND own_dirs ${d})
  endforeach()
  foreach(f ${all_src})
    set(skip FALSE)
    foreach(d ${own_dirs})
      string(FIND "${f}" "${d}/" pos)
      if(pos EQUAL 0)
        set(skip TRUE)
      endif()
    endforeach()
    if(skip)
      continue()
    endif()
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${f})
    if(rel MATCHES "(^|/)ui/")
      list(APPEND ui_src ${f})
    else()
      list(APPEND engine_src ${f})
    endif()
  endforeach()
  set(has_engine FALSE)
  foreach(f ${engine_src})
    if(f MATCHES "\\.cpp$")
      set(has_engine TRUE)
    endif()
  endforeach()
  if(has_engine)
    add_library(qor_${name} STATIC ${engine_src})
    qor_target_defaults(qor_${name})
    target_link_libraries(qor_${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Sql ${A_DEPS})
    target_precompile_headers(qor_${name} REUSE_FROM qor_pch_engine)
    set_property(GLOBAL APPEND PROPERTY QOR_LIBRARIES qor_${name})
  endif()
  if(ui_src)
    add_library(qor_${name}_ui STATIC ${ui_src})
    qor_target_defaults(qor_${name}_ui)
    set(own "")
    if(has_engine)
      set(own qor_${name})
    endif()
    target_link_libraries(qor_${name}_ui PUBLIC ${own} Qt6::Widgets ${A_DEPS} ${A_UI_DEPS})
    target_precompile_headers(qor_${name}_ui REUSE_FROM qor_pch_ui)
    set_property(GLOBAL APPEND PROPERTY QOR_LIBRARIES qor_${name}_ui)
  endif()
endfunction()

# qor_test(<area> LIBS libs...)
# One test executable per area; every .cpp of tests/<area>/ goes into it.
function(qor_test area)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(test_${area} ${src})
  qor_target_defaults(test_${area})
  target_link_libraries(test_${area} PRIVATE qor_testmain ${T_LIBS} GTest::gtest GTest::gmock)
  target_precompile_headers(test_${area} REUSE_FROM qor_pch_test)
  target_compile_definitions(test_${area} PRIVATE
    QOR_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    QOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QOR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${area} COMMAND test_${area})
  set_tests_properties(${area} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 900)
endfunction()
