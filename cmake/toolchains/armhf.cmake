# Cross build for the device's own architecture: 32-bit ARM, hard float (armhf), with
# the cross compiler and the :armhf libraries of a multiarch Debian machine.
# Programs built here run under qemu-arm (user mode); CTest, test discovery and the
# tests that start other programs all go through CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

# Libraries and headers come from the multiarch folders of the running system; the
# build's own tools (pkg-config, cmake) are the machine's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_ROOT_PATH / /usr/arm-linux-gnueabihf)

# pkg-config reads the armhf .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The programs load the machine's own armhf C library (/lib/arm-linux-gnueabihf, the one
# the :armhf libraries come with), so the loader's root is /. The cross compiler's copy
# under /usr/arm-linux-gnueabihf is another build of it: its loader with the system's
# libc.so crashes at the first thread a program starts.
find_program(ARMHF_QEMU qemu-arm REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${ARMHF_QEMU};-L;/" CACHE STRING
    "Runs the armhf programs the build makes" FORCE)
