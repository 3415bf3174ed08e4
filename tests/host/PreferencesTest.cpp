/*
 * Checks that a preference query without a context answers from the session, and one with the
 * active context from the front document.
 */
#include <gtest/gtest.h>

#include "IActiveContext.h"
#include "ISession.h"
#include "ITextImportPreferences.h"
#include "InterfacePtr.h"
#include "PMString.h"
#include "PreferenceUtils.h"
#include "session/DocumentManager.h"
#include "support/HostFixture.h"

namespace
{
using Preferences = HostFixture;

TEST_F(Preferences, AreThoseOfTheSessionOrOfTheContextsDocument)
{
    InterfacePtr<IPMUnknown> session(QuerySessionPreferences(IID_ITEXTIMPORTPREFERENCES));
    EXPECT_TRUE(session);
    EXPECT_EQ(InterfacePtr<IPMUnknown>(QueryPreferences(IID_ITEXTIMPORTPREFERENCES, nil)).get(),
              session.get());
    fRuntime->Documents().NewDocument(PMString("Front"));
    IActiveContext* context = GetExecutionContextSession()->GetActiveContext();
    InterfacePtr<IPMUnknown> document(QueryPreferences(IID_ITEXTIMPORTPREFERENCES, context));
    EXPECT_TRUE(document);
    // Different objects, so changing the document's preferences does not touch those of the
    // session.
    EXPECT_NE(document.get(), session.get());
    // An interface the session's preferences do not have gives a null pointer.
    EXPECT_FALSE(InterfacePtr<IPMUnknown>(QuerySessionPreferences(IID_ITEXTMODEL)));
}
} // namespace
