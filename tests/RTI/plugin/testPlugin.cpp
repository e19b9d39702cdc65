// A plug-in for the ambassador tests: it only records that its entry points were called.
class DtRtiAmbassadorBaseImplementor;
class DtDorAzad;

extern "C" {
__attribute__((visibility("default"))) int qorTestPluginSetCalls = 0;
__attribute__((visibility("default"))) int qorTestPluginLastType = -1;
__attribute__((visibility("default"))) int qorTestPluginInitCalls = 0;
__attribute__((visibility("default"))) DtRtiAmbassadorBaseImplementor* qorTestPluginImplementor = nullptr;

__attribute__((visibility("default"))) int qorTestPluginDorazadCalls = 0;
__attribute__((visibility("default"))) DtDorAzad* qorTestPluginDorazad = nullptr;

__attribute__((visibility("default"))) void SetPluginCreators1516e(int type) {
  ++qorTestPluginSetCalls;
  qorTestPluginLastType = type;
}

__attribute__((visibility("default"))) void InitLRCPlugin1516e(DtRtiAmbassadorBaseImplementor* implementor) {
  ++qorTestPluginInitCalls;
  qorTestPluginImplementor = implementor;
}

// The entries an HLA 1.3 LRC looks for, which carry no generation suffix.
__attribute__((visibility("default"))) void SetPluginCreators(int type) { SetPluginCreators1516e(type); }

__attribute__((visibility("default"))) void InitLRCPlugin(DtRtiAmbassadorBaseImplementor* implementor) {
  InitLRCPlugin1516e(implementor);
}

__attribute__((visibility("default"))) void InitDorazadPlugin1516e(DtDorAzad* dorazad) {
  ++qorTestPluginDorazadCalls;
  qorTestPluginDorazad = dorazad;
}
}
