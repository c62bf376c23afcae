# No platform layer: only the portable libraries, built without any toolkit.
set(TARNEL_PLATFORM_FOLDER "")
