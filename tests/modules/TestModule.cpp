// A tiny module that tests load for real. Its name, and the text of its
// target-framework descriptor when it has one, come from the build.
extern "C" const char* TbxTestModuleName() { return TBX_TEST_MODULE_NAME; }

#ifdef TBX_TEST_TARGET_FRAMEWORK
extern "C" const char* TbxAssemblyTargetFramework() { return TBX_TEST_TARGET_FRAMEWORK; }
#endif
