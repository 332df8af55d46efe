# Libraries whose components register themselves by name when the program starts. A data file may be the
# only thing that names a component, so every program keeps all objects of these libraries: it links them
# whole, whichever path through the other libraries brings them in.
set(TROMBEL_COMPONENT_LIBRARIES engine_anim engine_audio engine_physics engine_render engine_ui trombel_game)

# trombel_keep_components(TARGET): for executables. Name a component library only once on a link line:
# a library linked whole must not appear again later (through another library) or its symbols double.
function(trombel_keep_components target)
  string(REPLACE ";" "," libs "${TROMBEL_COMPONENT_LIBRARIES}")
  set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${libs}")
endfunction()
