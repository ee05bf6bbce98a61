// form: later
