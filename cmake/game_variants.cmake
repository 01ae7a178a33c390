# One game executable per screen layout and revision, each in its own folder
# build/WxH-rN/ beside its replay runner and its data folders.

file(GLOB GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/*.cpp
  ${CMAKE_SOURCE_DIR}/game/*.cpp
  ${CMAKE_SOURCE_DIR}/stages/*.cpp)
list(REMOVE_ITEM GAME_SOURCES ${CMAKE_SOURCE_DIR}/game/main.cpp)

function(add_game_variant W H FULLSCREEN REVISION)
  set(v ${W}x${H}-r${REVISION})
  set(dir ${CMAKE_BINARY_DIR}/${v})

  add_library(core-${v} STATIC ${GAME_SOURCES})
  target_compile_definitions(core-${v} PUBLIC
    GAME_W=${W} GAME_H=${H} GAME_FULLSCREEN=${FULLSCREEN} GAME_REVISION=${REVISION})
  target_include_directories(core-${v} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(core-${v} PUBLIC platform)

  add_library(driver-${v} STATIC ${CMAKE_SOURCE_DIR}/tools/replay/headless_driver.cpp)
  target_link_libraries(driver-${v} PUBLIC core-${v})

  add_executable(game-${v} ${CMAKE_SOURCE_DIR}/game/main.cpp)
  target_link_libraries(game-${v} PRIVATE core-${v} embedded_files)
  set_target_properties(game-${v} PROPERTIES
    OUTPUT_NAME kestravolden-${v}
    RUNTIME_OUTPUT_DIRECTORY ${dir})

  add_executable(replay-${v} ${CMAKE_SOURCE_DIR}/tools/replay/replay_main.cpp)
  target_link_libraries(replay-${v} PRIVATE driver-${v} embedded_files)
  set_target_properties(replay-${v} PROPERTIES
    OUTPUT_NAME replay
    RUNTIME_OUTPUT_DIRECTORY ${dir})

  # The data folders beside the executable, copied from the generated set.
  add_custom_target(data-${v} ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/IMAGE ${dir}/SOUND ${dir}/MIDI
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${GAME_DATA_DIR} ${dir}
    DEPENDS game_data
    VERBATIM)
  add_dependencies(game-${v} data-${v})

  set_property(GLOBAL APPEND PROPERTY GAME_VARIANTS ${v})
endfunction()
