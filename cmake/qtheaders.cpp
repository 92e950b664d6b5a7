// The translation unit that precompiles the Qt headers every target reuses (see CMakeLists.txt).
