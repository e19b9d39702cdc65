#pragma once

// The standard API a test program is written to, for the helpers that serve both 1516 generations: the
// 1516-2000 test program defines QOR_TEST_RTI1516, every other one speaks 1516-2010.
#if defined(QOR_TEST_RTI1516)
namespace rti1516 {}
namespace QorTestApi = ::rti1516;
#else
namespace rti1516e {}
namespace QorTestApi = ::rti1516e;
#endif
