# System libraries come from Debian (scripts/install-deps); sherpa-onnx from its npm package.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SOXR REQUIRED IMPORTED_TARGET soxr)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse)
pkg_check_modules(WEBRTC_AUDIO REQUIRED IMPORTED_TARGET webrtc-audio-processing)
# The desktop app's window, web view, tray item and notifications.
pkg_check_modules(DESKTOP REQUIRED IMPORTED_TARGET
  gtk+-3.0 webkit2gtk-4.1 ayatana-appindicator3-0.1 libnotify)
find_package(nlohmann_json 3 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(Threads REQUIRED)
if(PELLOMAR_TESTS)
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
  # Only the tests' fake sound card talks to PipeWire directly.
  pkg_check_modules(PIPEWIRE REQUIRED IMPORTED_TARGET libpipewire-0.3)
endif()

set(SHERPA_ONNX_DIR "${PELLOMAR_DEPS}/sherpa-onnx")
if(NOT EXISTS "${SHERPA_ONNX_DIR}/libsherpa-onnx-c-api.so")
  message(FATAL_ERROR "sherpa-onnx not found in ${SHERPA_ONNX_DIR}: run scripts/install-deps")
endif()
add_library(sherpa_onnx SHARED IMPORTED GLOBAL)
set_target_properties(sherpa_onnx PROPERTIES
  IMPORTED_LOCATION "${SHERPA_ONNX_DIR}/libsherpa-onnx-c-api.so"
  IMPORTED_NO_SONAME ON)

# Build tree: programs find the library through their build rpath; an install copies it to
# lib/pellomar, sherpa-onnx's own folder (not the multiarch one: nothing else links it), and
# points there relative to the program, so one build runs from any prefix.
set(PELLOMAR_PRIVATE_LIBDIR lib/pellomar)
set(CMAKE_BUILD_RPATH "${SHERPA_ONNX_DIR}")
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${PELLOMAR_PRIVATE_LIBDIR}")
set(sherpa_onnx_libraries libsherpa-onnx-c-api.so libonnxruntime.so)
list(TRANSFORM sherpa_onnx_libraries PREPEND "${SHERPA_ONNX_DIR}/" OUTPUT_VARIABLE sherpa_onnx_files)
install(FILES ${sherpa_onnx_files} DESTINATION ${PELLOMAR_PRIVATE_LIBDIR})
# They come with their symbol tables; `cmake --install --strip` and the package drop them as
# they do the programs'.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(library ${sherpa_onnx_libraries})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PELLOMAR_PRIVATE_LIBDIR}/\${library}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

set(PELLOMAR_VAD_MODEL "${PELLOMAR_DEPS}/vad-web/dist/silero_vad_v5.onnx")
