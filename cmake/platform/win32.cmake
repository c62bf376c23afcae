# The native Win32 platform layer (Windows, cross-built with MinGW-w64): every subsystem's win32/
# folder, linked into one static tarnel.exe.
enable_language(RC)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00
    WINVER=0x0A00)
# GCC 12's -O3 warns falsely (-Wrestrict) inside std::string; -O2 serves this program as well.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(TARNEL_PLATFORM_FOLDER win32)
# The linker writes no link time into the PE header, so two builds of one commit are the same.
add_link_options(-Wl,--no-insert-timestamp)
