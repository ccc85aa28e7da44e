# 32-bit x86 Linux without SSE2, the instruction set of the shipped Windows
# programs: the engine and the command-line tool take the code paths those
# programs take. Linked statically, and run under qemu-i386, so that the
# tests behave the same whether or not the kernel runs 32-bit code.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-m32 -march=i686")
set(CMAKE_CXX_FLAGS_INIT "-m32 -march=i686")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
find_program(KAMIORI_QEMU_I386 qemu-i386 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KAMIORI_QEMU_I386})
