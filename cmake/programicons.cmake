# add_program_icons(<program>): builds the program's icon, in the sizes its desktop menu entry
# installs, into the program as a resource, where its windows take their title-bar icon from.
function(add_program_icons program)
    set(icons)
    foreach(size 32 48 64)
        list(APPEND icons ${PROJECT_SOURCE_DIR}/packaging/icons/${program}-${size}.png)
    endforeach()
    qt_add_resources(${program} "${program}_icons" PREFIX "/icons"
                     BASE ${PROJECT_SOURCE_DIR}/packaging/icons FILES ${icons})
endfunction()
