# A program whose entry is wmain or wWinMain: MinGW's drivers need -municode to pick the
# wide start-up code; cl's linker picks it from the function it finds.
function(unicode_entry target)
    target_link_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang>:-municode>)
endfunction()
