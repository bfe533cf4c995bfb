# cmake -DINPUTS="a;b" -DOUTPUT=file.cpp -DFUNCTION=Name -P EmbedFiles.cmake
# Writes a C++ source whose function `std::vector<std::string_view> Name()` hands back the
# bytes of each input, in order: a program that has no resource system (ravelto-cli) carries
# its data files this way. Run at build time by the build machine's CMake, also in a cross
# build.
set(arrays "")
set(views "")
set(index 0)
foreach(input ${INPUTS})
  file(READ ${input} hex HEX)
  string(LENGTH "${hex}" length)
  if(length EQUAL 0)
    set(bytes "0")
    set(size 0)
  else()
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    # Lines of a readable length.
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
           "\\1\n" bytes "${bytes}")
    math(EXPR size "${length} / 2")
  endif()
  get_filename_component(name ${input} NAME)
  string(APPEND arrays "// ${name}\nconst unsigned char file${index}[] = {\n${bytes}};\n")
  string(APPEND views "        {reinterpret_cast<const char*>(file${index}), ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new "// Made by cmake/EmbedFiles.cmake at build time: do not edit.
#include <string_view>
#include <vector>

namespace {
${arrays}}  // namespace

std::vector<std::string_view> ${FUNCTION}() {
    return {
${views}    };
}
")
# Rewritten only when changed, so that nothing is rebuilt for nothing.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
