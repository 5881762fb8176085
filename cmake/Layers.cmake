# One target per layer, each with an include root of its own that holds a single link, named
# after the layer's folder, to the layer's sources. A target sees "core/..." only if it links
# the core, so an include against the layering fails to compile.
function(pellomar_layer target folder)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
