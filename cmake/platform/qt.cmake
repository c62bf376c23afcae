# The Qt 6 Widgets platform layer (Linux): every subsystem's qt/ folder.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Gui PrintSupport Svg Test DBus)
qt_standard_project_setup()
set(TARNEL_PLATFORM_FOLDER qt)
