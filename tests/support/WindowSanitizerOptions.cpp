// Sanitizer settings of the window tests. The GL driver's libraries keep thread storage of their own; the
// leak checker's tracking of such storage (through __tls_get_addr) reads stale entries at exit once the
// driver has started and stopped its threads, and ends the process with a fatal error of its own. The
// leak check still runs; it only leaves that storage out.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
