/*
 * Turns a request into a form upload, replacing earlier Content-Type headers so that only the one
 * naming this form's boundary is sent.
 */
#include "platform/network/HttpRequest.h"

#include <strings.h>

#include "platform/network/MultipartForm.h"

namespace engine::network {

void HttpRequest::setMultipartForm(const MultipartForm& form) {
    body = form.body();
    for (auto it = headers.begin(); it != headers.end();) {
        // 13 is the length of "content-type:"; header names match in either case.
        if (it->size() >= 13 && strncasecmp(it->c_str(), "content-type:", 13) == 0) it = headers.erase(it);
        else ++it;
    }
    headers.push_back("Content-Type: " + form.contentType());
}

}  // namespace engine::network
